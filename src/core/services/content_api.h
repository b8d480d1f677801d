#pragma once

#include "core/models/news.h"
#include "core/services/service_endpoint.h"
#include "platform/clock.h"

#include <QJsonObject>
#include <QList>

#include <memory>
#include <optional>
#include <stdexcept>

namespace quorvane {

// A feed answer that is not a success: an HTTP status other than 200, or an envelope whose code is not 0.
class ContentApiException : public std::runtime_error {
public:
    explicit ContentApiException(const QString &message)
        : std::runtime_error(message.toStdString()), _message(message) {}
    const QString &message() const { return _message; }

private:
    QString _message;
};

// The feed, the leaderboard and comments, posting comments and reading events. Every call has the
// client's time-out (6 s in the application).
class ContentApiClient {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{6000};

    ContentApiClient(QString baseAddress, std::chrono::milliseconds timeout,
                     std::unique_ptr<platform::HttpTransport> http,
                     std::shared_ptr<const platform::Clock> clock = std::make_shared<platform::SystemClock>());

    // The feed in `language`. Throws ContentApiException for an answer that is not a success, and lets
    // transport, time-out, JSON and type errors through.
    QCoro::Task<QList<NewsArticle>> fetchFeed(AppLanguage language);
    // The week's ranking of `kind`, as the leaderboard screen names it. Anything but a 200 answer with a
    // list in `data` gives an empty list.
    QCoro::Task<QList<NewsArticle>> fetchLeaderboard(AppLanguage language, QString kind);
    // A story's comments exactly as the back end sent them.
    QCoro::Task<QList<QJsonObject>> fetchComments(QString articleId);
    // True when the back end answered 200.
    QCoro::Task<bool> postComment(QString articleId, QString body, QString token);
    // Reports reading progress (0..100); never fails.
    QCoro::Task<> recordReading(QString articleId, int progress, bool completed);

    // One feed item as a story with its text under `language`; none when it has no id or no title.
    // Throws JsonTypeException when `body` or `tags` is not a list, `views` not a number or `subtitle`
    // not a text.
    std::optional<NewsArticle> _article(const QJsonObject &item, AppLanguage language) const;

    const ServiceEndpoint &endpoint() const { return _endpoint; }

private:
    QCoro::Task<QList<QJsonValue>> _fetchDataList(QString pathAndQuery);

    ServiceEndpoint _endpoint;
    std::shared_ptr<const platform::Clock> _clock;
};

} // namespace quorvane
