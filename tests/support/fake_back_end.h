#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>

namespace quorvane::testing {

// A scripted back end on 127.0.0.1 with an ephemeral port. Each route answers with its script; every
// request is recorded. Unscripted routes answer 404.
class FakeBackEnd final : public QAbstractHttpServer {
    Q_OBJECT
public:
    enum class Mode {
        Answer,      // send the reply after its delay
        NeverAnswer, // keep the connection open and silent
        CloseEarly,  // close the connection without a response
        Trickle,     // send the head at once, then the body one byte per `delay`
        Endless,     // send the head, then repeat the body for as long as the client reads
    };

    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json; charset=utf-8";
        QList<QPair<QByteArray, QByteArray>> headers;
        std::chrono::milliseconds delay{0};
        // Announced in Content-Length instead of the body's size when set (Trickle, Endless, Answer).
        qint64 announcedLength = -1;
        Mode mode = Mode::Answer;
    };

    struct Request {
        QByteArray method;
        QString path;
        QUrlQuery query;
        QList<QPair<QByteArray, QByteArray>> headers; // as received, in order
        QByteArray body;

        QByteArray header(const QByteArray &name) const;
        bool hasHeader(const QByteArray &name) const;
    };

    FakeBackEnd();

    // "http://127.0.0.1:<port>" without a trailing slash.
    QUrl baseUrl() const;
    QString baseAddress() const { return baseUrl().toString(); }

    // Scripts a route. Replies are used in turn; the last one keeps answering.
    void on(const QByteArray &method, const QString &path, Reply reply);
    void onSequence(const QByteArray &method, const QString &path, QList<Reply> replies);

    const QList<Request> &requests() const { return _requests; }
    QList<Request> requestsTo(const QString &path) const;
    void clearRequests() { _requests.clear(); }

    // Bodies and replies in the back end's {"code","data","message"} envelope.
    static QByteArray envelope(const QJsonValue &data, double code = 0, const QJsonValue &message = QJsonValue::Null);
    static Reply envelopeReply(const QJsonValue &data, double code = 0, const QJsonValue &message = QJsonValue::Null,
                               int status = 200);
    static Reply jsonReply(const QJsonValue &body, int status = 200);
    static Reply rawReply(const QByteArray &body, int status = 200,
                          const QByteArray &contentType = "application/json; charset=utf-8");

signals:
    void requestReceived();

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    static QByteArray key(const QByteArray &method, const QString &path);
    void respond(QTcpSocket *socket, const Reply &reply);
    static QByteArray head(const Reply &reply);
    static void stream(QTcpSocket *socket, const Reply &reply);

    quint16 _port = 0;
    QHash<QByteArray, QList<Reply>> _routes;
    QList<Request> _requests;
};

} // namespace quorvane::testing

Q_DECLARE_METATYPE(quorvane::testing::FakeBackEnd::Reply)
