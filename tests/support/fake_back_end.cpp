#include "fake_back_end.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace quorvane::testing {

namespace {

QByteArray methodName(QHttpServerRequest::Method method) {
    const char *name = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
    return name ? QByteArray(name).toUpper() : QByteArray("UNKNOWN");
}

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace

QByteArray FakeBackEnd::Request::header(const QByteArray &name) const {
    for (const auto &pair : headers) {
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0) {
            return pair.second;
        }
    }
    return {};
}

bool FakeBackEnd::Request::hasHeader(const QByteArray &name) const {
    for (const auto &pair : headers) {
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

FakeBackEnd::FakeBackEnd() { _port = listen(QHostAddress::LocalHost, 0); }

QUrl FakeBackEnd::baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(_port)); }

QByteArray FakeBackEnd::key(const QByteArray &method, const QString &path) {
    return method.toUpper() + ' ' + path.toUtf8();
}

void FakeBackEnd::on(const QByteArray &method, const QString &path, Reply reply) {
    _routes[key(method, path)] = {std::move(reply)};
}

void FakeBackEnd::onSequence(const QByteArray &method, const QString &path, QList<Reply> replies) {
    _routes[key(method, path)] = std::move(replies);
}

QList<FakeBackEnd::Request> FakeBackEnd::requestsTo(const QString &path) const {
    QList<Request> result;
    for (const auto &request : _requests) {
        if (request.path == path) {
            result.append(request);
        }
    }
    return result;
}

QByteArray FakeBackEnd::envelope(const QJsonValue &data, double code, const QJsonValue &message) {
    QJsonObject object{{QStringLiteral("code"), code}, {QStringLiteral("data"), data}};
    if (!message.isNull()) {
        object.insert(QStringLiteral("message"), message);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

FakeBackEnd::Reply FakeBackEnd::envelopeReply(const QJsonValue &data, double code, const QJsonValue &message,
                                              int status) {
    return rawReply(envelope(data, code, message), status);
}

FakeBackEnd::Reply FakeBackEnd::jsonReply(const QJsonValue &body, int status) {
    const QByteArray bytes = body.isObject()  ? QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact)
                             : body.isArray() ? QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact)
                                              : QJsonDocument(QJsonArray{body}).toJson(QJsonDocument::Compact)
                                                    .mid(1).chopped(1);
    return rawReply(bytes, status);
}

FakeBackEnd::Reply FakeBackEnd::rawReply(const QByteArray &body, int status, const QByteArray &contentType) {
    Reply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = contentType;
    return reply;
}

bool FakeBackEnd::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) {
    Request recorded;
    recorded.method = methodName(request.method());
    recorded.path = request.url().path(QUrl::FullyEncoded); // exactly as sent, percent-encoding kept
    recorded.query = request.query();
    recorded.headers = request.headers();
    recorded.body = request.body();
    _requests.append(recorded);
    emit requestReceived();

    auto route = _routes.find(key(recorded.method, recorded.path));
    if (route == _routes.end() || route->isEmpty()) {
        return false;
    }
    const Reply reply = route->size() > 1 ? route->takeFirst() : route->first();
    respond(socket, reply);
    return true;
}

void FakeBackEnd::missingHandler(const QHttpServerRequest &, QTcpSocket *socket) {
    respond(socket, envelopeReply(QJsonValue::Null, 404, QStringLiteral("not found"), 404));
}

QByteArray FakeBackEnd::head(const Reply &reply) {
    QByteArray response = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    response += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto &header : reply.headers) {
        response += header.first + ": " + header.second + "\r\n";
    }
    if (reply.announcedLength >= 0) {
        response += "Content-Length: " + QByteArray::number(reply.announcedLength) + "\r\n";
    } else if (reply.mode != Mode::Endless) {
        response += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    }
    response += "Connection: close\r\n\r\n";
    return response;
}

void FakeBackEnd::stream(QTcpSocket *socket, const Reply &reply) {
    socket->write(head(reply));
    if (reply.mode == Mode::Trickle) {
        auto *timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = reply.body] {
            if (*sent >= body.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.mid((*sent)++, 1));
        });
        timer->start(std::max<std::chrono::milliseconds>(reply.delay, std::chrono::milliseconds(1)));
        return;
    }
    // Endless: keep a few chunks queued and top them up as they leave, until the client goes away.
    QByteArray chunk = reply.body.isEmpty() ? QByteArray(1 << 16, 'x') : reply.body;
    while (chunk.size() < (1 << 16)) {
        chunk += chunk;
    }
    const auto topUp = [socket, chunk] {
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * chunk.size()) {
            socket->write(chunk);
        }
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
    topUp();
}

void FakeBackEnd::respond(QTcpSocket *socket, const Reply &reply) {
    if (reply.mode == Mode::NeverAnswer) {
        return;
    }
    if (reply.mode == Mode::Trickle || reply.mode == Mode::Endless) {
        stream(socket, reply);
        return;
    }
    QPointer<QTcpSocket> guard(socket);
    auto send = [guard, reply] {
        if (!guard) {
            return;
        }
        if (reply.mode == Mode::CloseEarly) {
            guard->abort();
            return;
        }
        guard->write(head(reply) + reply.body);
        guard->disconnectFromHost();
    };
    if (reply.delay.count() > 0) {
        QTimer::singleShot(reply.delay, socket, send);
    } else {
        send();
    }
}

} // namespace quorvane::testing
