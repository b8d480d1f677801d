#pragma once

#include "platform/http_transport.h"

#include <QNetworkAccessManager>

namespace quorvane::platform {

// HttpTransport over QNetworkAccessManager with system TLS. The time-out is a timer that aborts the
// reply; Qt's idle transfer time-out is not used. Redirects are followed only when they stay as safe
// as the request, and a request carrying credentials never follows a redirect to another origin.
class QtHttpTransport final : public HttpTransport {
public:
    QtHttpTransport();
    QCoro::Task<HttpResponse> send(HttpRequest request) override;

private:
    QNetworkAccessManager _manager;
};

} // namespace quorvane::platform
