#pragma once

// A home screen over the screen fixture, with feeds made to order.

#include "screen_fixture.h"

#include "ui/features/home/home_screen.h"

#include <QJsonArray>
#include <QPointer>
#include <QJsonObject>
#include <QStringList>

namespace quorvane::testing {

struct StoryItem {
    QString id;
    QString category = QStringLiteral("world");
    int hoursAgo = 1;
    bool featured = false;
    bool breaking = false;
    qint64 views = 0;
};

struct HomeFixture : ScreenFixture {
    QPointer<ui::HomeScreen> screen;

    explicit HomeFixture(AppLanguage language = AppLanguage::English) : ScreenFixture(language) {}

    // Picture loads still queued hold their loader; they end as the event loop turns, one decode a
    // turn, so the test does not end with their work half done.
    ~HomeFixture() {
        overlays->dismissAll();
        delete screen;
        for (int i = 0; i < 400; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    void open(int width, int height = 900) {
        screen = new ui::HomeScreen(services());
        show(screen, {width, height});
    }

    void resizeWindow(int width, int height = 900) {
        window.resize(width, height);
        QCoreApplication::processEvents();
    }

    QJsonObject item(const StoryItem &story) const {
        const QDateTime published = fakes.clock->now().addSecs(-3600LL * story.hoursAgo);
        return QJsonObject{{"id", story.id},
                           {"title", "Title of " + story.id},
                           {"summary", "Summary of " + story.id},
                           {"category", story.category},
                           {"publishedAt", published.toUTC().toString(Qt::ISODateWithMs)},
                           {"source", "Wire"},
                           {"views", double(story.views)},
                           {"featured", story.featured},
                           {"breaking", story.breaking}};
    }

    // Replaces the stories with `stories` (feed order) through a content refresh.
    void serve(const QList<StoryItem> &stories) {
        QJsonArray items;
        for (const StoryItem &story : stories) {
            items.append(item(story));
        }
        backEnd.on("GET", "/api/v1/feed", FakeBackEnd::envelopeReply(QJsonObject{{"items", items}}));
        runTask(state->refreshContent());
        QCoreApplication::processEvents();
    }

    // `count` stories of rotating categories, the first `featured` of them featured, newest first.
    static QList<StoryItem> stories(int count, int featured = 0, const QString &prefix = QStringLiteral("s")) {
        static const QStringList categories{"world", "china", "business", "tech", "culture", "sports", "travel", "life"};
        QList<StoryItem> list;
        for (int i = 0; i < count; ++i) {
            list.append({.id = prefix + QString::number(i), .category = categories[i % categories.size()], .hoursAgo = i + 1,
                         .featured = i < featured, .views = 100 + (i * 37) % 400});
        }
        return list;
    }

    static QStringList ids(const QList<NewsArticle> &stories) {
        QStringList result;
        for (const NewsArticle &story : stories) {
            result.append(story.id());
        }
        return result;
    }
};

} // namespace quorvane::testing
