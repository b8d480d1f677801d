#include "platform/qt_http_transport.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThreadPool>
#include <QTimer>

#include <QCoroFuture>
#include <QCoroNetworkReply>

#include <algorithm>
#include <memory>

namespace quorvane::platform {

namespace {

bool carriesCredentials(const QList<HttpHeader> &headers) {
    for (const auto &header : headers) {
        if (header.first.compare("Authorization", Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// Loading the TLS backend and OpenSSL and building the default configuration takes milliseconds of
// work that would otherwise land on the UI thread with the first https request; it runs once, on a
// worker. Both calls are thread-safe and leave process-wide state behind.
//
// The worker starts at the next turn of the event loop, not at once: loading the libraries holds the
// dynamic loader's lock, which the UI thread also needs to start threads and set up thread-local data
// while it builds and shows its first views in the same turn.
QFuture<void> tlsReady() {
    static const QFuture<void> ready = [] {
        auto promise = std::make_shared<QPromise<void>>();
        QFuture<void> future = promise->future();
        promise->start();
        QTimer::singleShot(0, [promise] {
            QThreadPool::globalInstance()->start([promise] {
                QSslSocket::supportsSsl();
                QSslConfiguration::defaultConfiguration();
                promise->finish();
            });
        });
        return future;
    }();
    return ready;
}

} // namespace

void QtHttpTransport::prepareTls() { tlsReady(); }

QtHttpTransport::QtHttpTransport() = default;

QtHttpTransport::~QtHttpTransport() = default;

QNetworkAccessManager &QtHttpTransport::manager() {
    if (!_manager) {
        _manager = std::make_unique<QNetworkAccessManager>();
        _manager->setAutoDeleteReplies(false);
    }
    return *_manager;
}

QCoro::Task<HttpResponse> QtHttpTransport::send(HttpRequest request) {
    QElapsedTimer sent;
    sent.start();
    if (request.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        co_await tlsReady();
    }

    QNetworkRequest networkRequest(request.url);
    for (const auto &header : request.headers) {
        networkRequest.setRawHeader(header.first, header.second);
    }
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                carriesCredentials(request.headers)
                                    ? QNetworkRequest::SameOriginRedirectPolicy
                                    : QNetworkRequest::NoLessSafeRedirectPolicy);
    networkRequest.setTransferTimeout(0);

    std::unique_ptr<QNetworkReply> reply(
        manager().sendCustomRequest(networkRequest, request.method, request.body));

    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), [&timedOut, r = reply.get()] {
        timedOut = true;
        r->abort();
    });
    // The wait for TLS counts towards the request's time.
    deadline.start(std::max(std::chrono::milliseconds(0), request.timeout - std::chrono::milliseconds(sent.elapsed())));

    co_await reply.get();
    deadline.stop();

    if (timedOut) {
        throw HttpTransportException(HttpTransportException::Kind::Timeout,
                                     QStringLiteral("Request to %1 timed out after %2 ms")
                                         .arg(request.url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo))
                                         .arg(request.timeout.count()));
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        throw HttpTransportException(HttpTransportException::Kind::Network, reply->errorString());
    }

    HttpResponse response;
    response.status = status.toInt();
    response.body = reply->readAll();
    for (const auto &pair : reply->rawHeaderPairs()) {
        response.headers.append({pair.first, pair.second});
    }
    co_return response;
}

} // namespace quorvane::platform
