/*
 * Builds absolute URLs from the base address and a path, and sends requests through one transport
 * with the same time-out and body limit on each. The two static encoders prepare text for a path
 * or a query before it reaches url(), which takes its input as already encoded.
 */
#include "core/services/service_endpoint.h"

#include "core/services/api_config.h"

namespace quorvane {

ServiceEndpoint::ServiceEndpoint(QString baseAddress, std::chrono::milliseconds timeout,
                                 std::unique_ptr<platform::HttpTransport> http, qint64 maxBodyBytes)
    : _baseAddress(std::move(baseAddress)), _timeout(timeout), _maxBodyBytes(maxBodyBytes), _http(std::move(http)) {}

QString ServiceEndpoint::root() const { return ApiConfig::_trimSlash(_baseAddress); }

QUrl ServiceEndpoint::url(const QString &pathAndQuery) const {
    return QUrl::fromEncoded((root() + pathAndQuery).toUtf8(), QUrl::StrictMode);
}

QCoro::Task<platform::HttpResponse> ServiceEndpoint::send(QByteArray method, QString pathAndQuery,
                                                          QList<platform::HttpHeader> headers, QByteArray body) {
    platform::HttpRequest request;
    request.method = std::move(method);
    request.url = url(pathAndQuery);
    request.headers = std::move(headers);
    request.body = std::move(body);
    request.timeout = _timeout;
    request.maxBodyBytes = _maxBodyBytes;
    co_return co_await _http->send(std::move(request));
}

QString ServiceEndpoint::queryComponent(const QString &text) {
    // Spaces are exempted here so that the next step can turn them into "+". A "+" in the text
    // itself has become "%2B" by then, so "a b+c" gives "a+b%2Bc".
    QByteArray encoded = QUrl::toPercentEncoding(text, " ");
    encoded.replace(' ', '+');
    return QString::fromLatin1(encoded);
}

QString ServiceEndpoint::pathSegment(const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

} // namespace quorvane
