#pragma once

#include "fake_back_end.h"
#include "fake_platform.h"
#include "run_task.h"

#include "core/state/app_state.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace quorvane::testing {

// A state over fake folders and clock, talking to a scripted back end. The feed is scripted before the
// state loads, because loading starts the first content request.
struct AppStateFixture {
    FakeBackEnd backEnd;
    FakePlatform fakes;
    std::unique_ptr<AppState> state;

    void load() {
        state = runTask(AppState::load(fakes.platform(), ServiceSettings{backEnd.baseAddress(), std::chrono::milliseconds(2000)}));
    }
    // Waits until the content load in flight has ended.
    void settle() const { QTRY_VERIFY(!state->contentLoading()); }

    void serveFeed(const QJsonArray &items) { backEnd.on("GET", "/api/v1/feed", FakeBackEnd::envelopeReply(QJsonObject{{"items", items}})); }
    void failFeed() { backEnd.on("GET", "/api/v1/feed", FakeBackEnd::rawReply("{}", 500)); }

    static QJsonObject story(const QString &id, const QString &category = "world", qint64 views = 0,
                             const QString &publishedAt = {}) {
        QJsonObject item{{"id", id}, {"title", "Title " + id}, {"category", category}, {"views", double(views)}};
        if (!publishedAt.isEmpty()) {
            item.insert("publishedAt", publishedAt);
        }
        return item;
    }

    QStringList ids(const QList<NewsArticle> &stories) const {
        QStringList result;
        for (const auto &story : stories) {
            result << story.id();
        }
        return result;
    }
};

} // namespace quorvane::testing
