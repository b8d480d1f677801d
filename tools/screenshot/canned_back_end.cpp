#include "canned_back_end.h"

#include <QHash>

#include <QCoroTimer>

namespace quorvane::tools {

namespace {

QHash<QString, CannedAnswer> &answers() {
    static QHash<QString, CannedAnswer> table;
    return table;
}

} // namespace

void setCannedAnswer(const QString &path, CannedAnswer answer) { answers().insert(path, std::move(answer)); }

QCoro::Task<platform::HttpResponse> CannedHttpTransport::send(platform::HttpRequest request) {
    const auto found = answers().constFind(request.url.path());
    if (found == answers().constEnd()) {
        throw platform::HttpTransportException(platform::HttpTransportException::Kind::Network,
                                               QStringLiteral("Connection refused"));
    }
    const CannedAnswer answer = *found;
    if (answer.silent) {
        co_await QCoro::sleepFor(request.timeout);
        throw platform::HttpTransportException(platform::HttpTransportException::Kind::Timeout,
                                               QStringLiteral("Operation timed out"));
    }
    co_return platform::HttpResponse{answer.status, answer.body, {{"Content-Type", "application/json"}}};
}

} // namespace quorvane::tools
