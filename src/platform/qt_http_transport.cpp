#include "platform/qt_http_transport.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <QCoroNetworkReply>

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

} // namespace

QtHttpTransport::QtHttpTransport() {
    _manager.setAutoDeleteReplies(false);
}

QCoro::Task<HttpResponse> QtHttpTransport::send(HttpRequest request) {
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
        _manager.sendCustomRequest(networkRequest, request.method, request.body));

    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), [&timedOut, r = reply.get()] {
        timedOut = true;
        r->abort();
    });
    deadline.start(request.timeout);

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
