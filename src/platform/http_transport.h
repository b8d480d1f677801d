#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <stdexcept>

namespace quorvane::platform {

using HttpHeader = QPair<QByteArray, QByteArray>;

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    QList<HttpHeader> headers; // sent in this order
    QByteArray body;
    std::chrono::milliseconds timeout{10000}; // the whole request, send and receive together
    // The largest body taken in; a larger one (announced or streaming) is aborted as soon as it is seen.
    qint64 maxBodyBytes = 8 * 1024 * 1024;
};

struct HttpResponse {
    int status = 0;
    QByteArray body;
    QList<HttpHeader> headers;

    bool isSuccessStatus() const { return status >= 200 && status < 300; }
};

// A request that produced no usable HTTP answer: refused, unreachable, aborted by TLS checks, by its
// time-out or because its body grew past the request's limit.
class HttpTransportException : public std::runtime_error {
public:
    enum class Kind { Network, Timeout, TooLarge };
    HttpTransportException(Kind kind, const QString &message)
        : std::runtime_error(message.toStdString()), _kind(kind) {}
    Kind kind() const { return _kind; }
    bool isTimeout() const { return _kind == Kind::Timeout; }
    bool isTooLarge() const { return _kind == Kind::TooLarge; }

private:
    Kind _kind;
};

// One HTTP client. Any answer, an error status included, comes back as a response with its status and
// body; only a request that got no answer throws HttpTransportException.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual QCoro::Task<HttpResponse> send(HttpRequest request) = 0;
};

} // namespace quorvane::platform
