#pragma once

#include "platform/http_transport.h"

#include <QNetworkAccessManager>

namespace quorvane::platform {

// HttpTransport over QNetworkAccessManager with system TLS. The time-out is a timer that aborts the
// reply; Qt's idle transfer time-out is not used. A body is checked against the request's limit while it
// streams in (the announced length first), so an endless answer costs at most the limit in memory.
// Redirects are followed only when they stay as safe as the request: never from https to http, never
// to another origin for a request carrying credentials, never from a public address to a private one.
class QtHttpTransport final : public HttpTransport {
public:
    QtHttpTransport();
    QCoro::Task<HttpResponse> send(HttpRequest request) override;

private:
    QNetworkAccessManager _manager;
};

} // namespace quorvane::platform
