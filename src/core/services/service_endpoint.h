#pragma once

#include "platform/http_transport.h"

#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>

namespace quorvane {

// What every back-end client shares: its base address, its own HTTP client, one time-out around each
// whole request and the largest answer it takes in (a larger one fails with a "too large" transport
// error as soon as it is seen). Requests go to the root (the base address without trailing "/") followed by a path
// that begins with "/api/v1/".
class ServiceEndpoint {
public:
    static constexpr qint64 kDefaultMaxBodyBytes = 6 * 1024 * 1024;

    ServiceEndpoint(QString baseAddress, std::chrono::milliseconds timeout,
                    std::unique_ptr<platform::HttpTransport> http, qint64 maxBodyBytes = kDefaultMaxBodyBytes);

    const QString &baseAddress() const { return _baseAddress; }
    std::chrono::milliseconds timeout() const { return _timeout; }
    qint64 maxBodyBytes() const { return _maxBodyBytes; }
    QString root() const;
    QUrl url(const QString &pathAndQuery) const;

    // Sends one request with the client's time-out and size limit. Any HTTP answer comes back; a request
    // without a usable answer (refused, time-out, too large) throws platform::HttpTransportException.
    QCoro::Task<platform::HttpResponse> send(QByteArray method, QString pathAndQuery,
                                             QList<platform::HttpHeader> headers, QByteArray body = {});

    // A text encoded as a query component: reserved characters percent-encoded, space as "+".
    static QString queryComponent(const QString &text);
    // A text encoded as one path segment.
    static QString pathSegment(const QString &text);

private:
    QString _baseAddress;
    std::chrono::milliseconds _timeout;
    qint64 _maxBodyBytes;
    std::unique_ptr<platform::HttpTransport> _http;
};

} // namespace quorvane
