/*
 * Fetches the feed, the leaderboard and the comments from the content service, and sends comments
 * and reading events to it. The calls differ in how they fail: fetchFeed throws on a bad status or
 * envelope, the lists read through _fetchDataList come back empty, and recordReading swallows
 * every failure of its request. Feed and leaderboard items both pass through _article, which clips
 * texts to StoryLimits and drops items without an id or title. It throws on some wrongly typed
 * members, and as neither caller catches that, one such item fails the whole list.
 */
#include "core/services/content_api.h"

#include "core/models/iso_date_time.h"
#include "core/services/json_values.h"
#include "core/services/ordered_json.h"
#include "core/services/story_limits.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace quorvane {

namespace {

const QList<platform::HttpHeader> kAcceptJson{{"Accept", "application/json"}};

// The number of entries each list asks for; a longer answer is cut to it.
constexpr qsizetype kFeedPageSize = 100;
constexpr qsizetype kLeaderboardLimit = 20;

// Gives the text of one body element; toObject turns anything that is not an object into an empty
// one.
QString paragraphText(const QJsonValue &element) {
    const QJsonObject object = element.toObject();
    return json::textOr(object, QLatin1StringView("text"));
}

} // namespace

ContentApiClient::ContentApiClient(QString baseAddress, std::chrono::milliseconds timeout,
                                   std::unique_ptr<platform::HttpTransport> http,
                                   std::shared_ptr<const platform::Clock> clock)
    : _endpoint(std::move(baseAddress), timeout, std::move(http)), _clock(std::move(clock)) {}

QCoro::Task<QList<NewsArticle>> ContentApiClient::fetchFeed(AppLanguage language) {
    const platform::HttpResponse response = co_await _endpoint.send(
        "GET",
        QStringLiteral("/api/v1/feed?lang=") + ServiceEndpoint::queryComponent(language.code()) +
            QStringLiteral("&section=top&page=1&pageSize=%1&sort=latest").arg(kFeedPageSize),
        kAcceptJson);
    // Only 200 is accepted, and the body of any other answer is not parsed, so the error names the
    // status alone.
    if (response.status != 200) {
        throw ContentApiException(QStringLiteral("内容接口 HTTP ") + QString::number(response.status));
    }
    const QJsonValue body = json::parse(response.body);
    const QJsonObject envelope = body.toObject();
    // toObject gives an empty envelope for a body that is not an object, so reading the message
    // from it is harmless and leads to the fallback text.
    if (!body.isObject() || !json::isZero(envelope.value(QLatin1StringView("code")))) {
        throw ContentApiException(json::textOr(envelope, QLatin1StringView("message"), QStringLiteral("内容接口返回错误")));
    }
    QList<NewsArticle> articles;
    const QJsonValue data = envelope.value(QLatin1StringView("data"));
    const QJsonValue items = data.toObject().value(QLatin1StringView("items"));
    // A good envelope without a list of items counts as an empty feed, not as an error.
    if (!data.isObject() || !items.isArray()) {
        co_return articles;
    }
    for (const QJsonValue &item : items.toArray()) {
        // Counts accepted articles, not items seen: with 101 items of which one is skipped, all
        // 100 usable ones are kept.
        if (articles.size() == kFeedPageSize) {
            break;
        }
        if (!item.isObject()) {
            continue;
        }
        if (auto article = _article(item.toObject(), language)) {
            articles.append(std::move(*article));
        }
    }
    co_return articles;
}

// Reads answers whose data is itself the array, unlike the feed, where the list sits under
// data.items. The envelope's code and message are not looked at. A wrong status or shape gives an
// empty list, which callers cannot tell from a list with no entries, but transport failures still
// throw.
QCoro::Task<QList<QJsonValue>> ContentApiClient::_fetchDataList(QString pathAndQuery) {
    const platform::HttpResponse response = co_await _endpoint.send("GET", pathAndQuery, kAcceptJson);
    if (response.status != 200) {
        co_return {};
    }
    const QJsonValue body = json::parse(response.body);
    const QJsonValue data = body.toObject().value(QLatin1StringView("data"));
    if (!body.isObject() || !data.isArray()) {
        co_return {};
    }
    QList<QJsonValue> objects;
    for (const QJsonValue &element : data.toArray()) {
        if (element.isObject()) {
            objects.append(element);
        }
    }
    co_return objects;
}

QCoro::Task<QList<NewsArticle>> ContentApiClient::fetchLeaderboard(AppLanguage language, QString kind) {
    // The limit goes out in the query and is applied again below, so an answer longer than 20 is
    // cut all the same.
    const QList<QJsonValue> items = co_await _fetchDataList(
        QStringLiteral("/api/v1/leaderboard?lang=") + ServiceEndpoint::queryComponent(language.code()) +
        QStringLiteral("&kind=") + kind + QStringLiteral("&period=week&limit=%1").arg(kLeaderboardLimit));
    QList<NewsArticle> articles;
    for (const QJsonValue &item : items) {
        if (articles.size() == kLeaderboardLimit) {
            break;
        }
        if (auto article = _article(item.toObject(), language)) {
            articles.append(std::move(*article));
        }
    }
    co_return articles;
}

QCoro::Task<QList<QJsonObject>> ContentApiClient::fetchComments(QString articleId) {
    const QList<QJsonValue> items = co_await _fetchDataList(
        QStringLiteral("/api/v1/articles/") + ServiceEndpoint::pathSegment(articleId) + QStringLiteral("/comments"));
    QList<QJsonObject> comments;
    // _fetchDataList has kept objects only, so toObject loses nothing here.
    for (const QJsonValue &item : items) {
        comments.append(item.toObject());
    }
    co_return comments;
}

// True means status 200 exactly; a 201 would read as false. The answer's body is not examined, and
// a transport failure throws instead of returning false.
QCoro::Task<bool> ContentApiClient::postComment(QString articleId, QString body, QString token) {
    const QByteArray payload = OrderedJson::object({{"body", body}}).toJson();
    const QList<platform::HttpHeader> headers{{QByteArray("Content-Type"), QByteArray("application/json")},
                                              {QByteArray("Authorization"), "Bearer " + token.toUtf8()}};
    const platform::HttpResponse response = co_await _endpoint.send(
        "POST", QStringLiteral("/api/v1/articles/") + ServiceEndpoint::pathSegment(articleId) + QStringLiteral("/comments"),
        headers, payload);
    co_return response.status == 200;
}

QCoro::Task<> ContentApiClient::recordReading(QString articleId, int progress, bool completed) {
    const QByteArray payload =
        OrderedJson::object({{"articleId", articleId}, {"progress", progress}, {"completed", completed}}).toJson();
    // The await has to sit inside the try, because a failed send throws when it is awaited. The
    // status of a completed send is ignored too.
    try {
        const QList<platform::HttpHeader> headers{{QByteArray("Content-Type"), QByteArray("application/json")}};
        co_await _endpoint.send("POST", QStringLiteral("/api/v1/reading-events"), headers, payload);
    } catch (...) {
        // Reading events are best effort.
    }
}

std::optional<NewsArticle> ContentApiClient::_article(const QJsonObject &item, AppLanguage language) const {
    const QJsonValue idValue = item.value(QLatin1StringView("id"));
    // Only a null or missing id moves on to articleId; any other value is used in its text form,
    // even if that leads to the item being dropped below.
    const QString id = (idValue.isNull() || idValue.isUndefined()) ? json::textOr(item, QLatin1StringView("articleId"))
                                                                   : json::textForm(idValue);
    const QString title = clipText(json::textOr(item, QLatin1StringView("title")), StoryLimits::kTitleChars);
    if (id.isEmpty() || title.isEmpty()) {
        return std::nullopt;
    }

    QStringList paragraphs;
    for (const QJsonValue &element : json::listOrEmpty(item, QLatin1StringView("body"))) {
        // Elements of other types are left out, and so are those that are not objects; the kept
        // paragraphs stay in their order.
        if (element.isObject() && element.toObject().value(QLatin1StringView("type")) == QStringLiteral("paragraph")) {
            paragraphs.append(clipText(paragraphText(element), StoryLimits::kParagraphChars));
        }
    }
    QStringList tags;
    for (const QJsonValue &element : json::listOrEmpty(item, QLatin1StringView("tags"))) {
        // Tested before each append, so tags past the limit are dropped without being converted.
        if (tags.size() == StoryLimits::kTags) {
            break;
        }
        tags.append(clipText(json::textForm(element), StoryLimits::kTagChars));
    }

    const QString image = json::textOr(item, QLatin1StringView("image"));
    // Without a slash lastIndexOf gives -1 and mid(0) keeps the whole text. "/img/a.png" gives the
    // asset "a.png" and a URL of root plus "/img/a.png"; "img/a.png" gives the same asset but no
    // URL; "/img/" leaves nothing after the slash and takes the default cover.
    QString imageAsset = image.mid(image.lastIndexOf(u'/') + 1);
    if (imageAsset.isEmpty()) {
        imageAsset = QStringLiteral("default-cover.png");
    }
    QString imageUrl;
    if (image.startsWith(u"http://") || image.startsWith(u"https://")) {
        imageUrl = image;
    } else if (image.startsWith(u'/')) {
        imageUrl = _endpoint.root() + image;
    }

    // An item without a readable time is dated to the moment of reading. The date and its
    // microseconds are replaced together, so they never come from different sources.
    QDateTime publishedAt = _clock->now();
    int publishedAtMicrosecond = 0;
    if (auto parsed = IsoDateTime::parse(json::textOr(item, QLatin1StringView("publishedAt")))) {
        publishedAt = parsed->dateTime;
        publishedAtMicrosecond = parsed->microsecond;
    }

    const QJsonValue viewsValue = item.value(QLatin1StringView("views"));
    qint64 views = 0;
    if (viewsValue.isDouble()) {
        views = json::clampedInteger(viewsValue);
    } else if (!viewsValue.isNull() && !viewsValue.isUndefined()) {
        throw JsonTypeException(QStringLiteral("\"views\" must be a number"));
    }

    const QJsonValue subtitleValue = item.value(QLatin1StringView("subtitle"));
    std::optional<QString> subtitle;
    if (subtitleValue.isString()) {
        // A blank subtitle becomes no subtitle at all. Trimming serves the test only, so
        // surrounding spaces in a kept one remain.
        if (!subtitleValue.toString().trimmed().isEmpty()) {
            subtitle = clipText(subtitleValue.toString(), StoryLimits::kSubtitleChars);
        }
    } else if (!subtitleValue.isNull() && !subtitleValue.isUndefined()) {
        throw JsonTypeException(QStringLiteral("\"subtitle\" must be a text"));
    }

    const QJsonValue audio = item.value(QLatin1StringView("audio"));
    // texts gets a single entry, under the code of the language asked for. The flags need the JSON
    // value true, and audio must also be an object, so a bare true there does not count as
    // available.
    return NewsArticle({
        .id = id,
        .category = NewsCategory::fromName(json::textOr(item, QLatin1StringView("category"), QStringLiteral("top"))),
        .imageAsset = imageAsset,
        .imageUrl = imageUrl,
        .publishedAt = publishedAt,
        .publishedAtMicrosecond = publishedAtMicrosecond,
        .source = clipText(json::textOr(item, QLatin1StringView("source"), QStringLiteral("QUORVANE")),
                           StoryLimits::kSourceChars),
        .sourceUrl = json::textOr(item, QLatin1StringView("sourceUrl")),
        .views = views,
        .texts = ArticleTexts{{language.code(), ArticleText({.title = title,
                                                              .subtitle = subtitle,
                                                              .summary = clipText(json::textOr(item, QLatin1StringView("summary")),
                                                                                  StoryLimits::kSummaryChars),
                                                              .paragraphs = paragraphs,
                                                              .tags = tags})}},
        .featured = item.value(QLatin1StringView("featured")) == QJsonValue(true),
        .breaking = item.value(QLatin1StringView("breaking")) == QJsonValue(true),
        .audioAvailable = audio.isObject() && audio.toObject().value(QLatin1StringView("available")) == QJsonValue(true),
    });
}

} // namespace quorvane
