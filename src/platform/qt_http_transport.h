#pragma once

#include "platform/http_transport.h"

#include <memory>

class QNetworkAccessManager;

namespace quorvane::platform {

// HttpTransport over QNetworkAccessManager with system TLS. The time-out is a timer that aborts the
// reply; Qt's idle transfer time-out is not used. A body is checked against the request's limit while it
// streams in (the announced length first), so an endless answer costs at most the limit in memory.
// Redirects are followed only when they stay as safe as the request: never from https to http, never
// to another origin for a request carrying credentials, never from a public address to a private one.
//
// Nothing is set up before the first request: the network access manager is made then, and TLS (its
// backend, OpenSSL and the system configuration) is readied once per process on a worker thread, which
// https requests wait for instead of the UI thread.
class QtHttpTransport final : public HttpTransport {
public:
    QtHttpTransport();
    ~QtHttpTransport() override;

    // Starts readying TLS on a worker now, for a program that knows it will soon need it; the first https
    // request does the same otherwise. Only the first call starts anything.
    static void prepareTls();
    // Requests of every transport that have not ended yet (tests wait for none before tearing down).
    static int requestsInFlight();

    QCoro::Task<HttpResponse> send(HttpRequest request) override;

private:
    QNetworkAccessManager &manager();

    std::unique_ptr<QNetworkAccessManager> _manager;
};

} // namespace quorvane::platform
