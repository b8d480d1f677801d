#include "ui/features/article/article_screen.h"
#include "shell_fixture.h"

#include "ui/widgets/cards/story_pictures.h"

#include "core/state/app_state.h"
#include "task_probe.h"
#include "ui/features/shell/open_story.h"
#include "ui/features/shell/placeholder_screens.h"

#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::flushEvents;
using quorvane::testing::ShellFixture;
using quorvane::testing::TaskProbe;

class OpenStoryTest : public QObject {
    Q_OBJECT

private slots:
    // Pictures still loading when a test ends would never finish.
    void cleanup() {
        QTRY_COMPARE(ui::StoryPictures::loadsInFlight(), 0);
        // The reading view's own pictures decode one per turn of the event loop; let them finish so no
        // load is left waiting when the test ends.
        for (int turn = 0; turn < 64; ++turn) {
            QTest::qWait(1);
        }
    }

    // The one routing rule, by window width: with "global-governance" already open as the first of two
    // tabs, opening it again.
    void routeByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<bool>("pushed");
        const QStringList kept{"global-governance", "ai-future"};
        const QStringList moved{"ai-future", "global-governance"};
        QTest::newRow("600: full-screen page") << 600 << kept << true;
        QTest::newRow("759: full-screen page") << 759 << kept << true;
        QTest::newRow("760: tab stays in place") << 760 << kept << false;
        QTest::newRow("1179: tab stays in place") << 1179 << kept << false;
        QTest::newRow("1180: tab moves to the end") << 1180 << moved << false;
        QTest::newRow("1440: tab moves to the end") << 1440 << moved << false;
    }

    void routeByWidth() {
        QFETCH(int, width);
        QFETCH(QStringList, tabs);
        QFETCH(bool, pushed);
        ShellFixture f(width);
        f.state->openArticle(f.story("global-governance"));
        f.state->openArticle(f.story("ai-future"));
        f.state->goHome();
        f.state->clearHistory();
        flushEvents();

        // Through the services the shell hands its screens.
        f.shell->services().openStory(f.story("global-governance"));
        flushEvents();
        QCOMPARE(f.state->openTabIds(), tabs);
        QCOMPARE(f.state->history().value(0).id(), QStringLiteral("global-governance"));
        QCOMPARE(f.pages->depth(), pushed ? 2 : 1);
        if (pushed) {
            QVERIFY(!f.state->activeArticleId());
            auto *page = qobject_cast<ArticleScreen *>(f.pages->top());
            QVERIFY(page);
            QCOMPARE(page->articleId(), QStringLiteral("global-governance"));
        } else {
            QCOMPARE(f.state->activeArticleId(), std::optional<QString>(QStringLiteral("global-governance")));
        }
    }

    // Below 760 the task ends when the pushed page is closed by its own back button; the list under it
    // is the same widget, so it keeps its scroll position.
    void mobilePageEndsTheTaskWhenClosed() {
        ShellFixture f(600);
        QPointer<QWidget> list = f.mobile()->currentScreen();
        TaskProbe<void> probe(openStory(f.shell->services(), f.shell, f.story("guilin")));
        flushEvents();
        QVERIFY(!probe.done());
        auto *page = qobject_cast<ArticleScreen *>(f.pages->top());
        QVERIFY(page && page->hasBackButton());
        QVERIFY(f.state->openTabIds().isEmpty());
        page->goBack();
        QTRY_VERIFY(probe.done());
        flushEvents();
        QCOMPARE(f.pages->depth(), 1);
        QCOMPARE(f.mobile()->currentScreen(), list.data());
        QVERIFY(list->isVisible());
    }

    // At 760 and wider the task ends at once.
    void desktopTaskEndsAtOnce() {
        ShellFixture f(900);
        TaskProbe<void> probe(openStory(f.shell->services(), f.shell, f.story("guilin")));
        QVERIFY(probe.done());
        QCOMPARE(f.state->activeArticleId(), std::optional<QString>(QStringLiteral("guilin")));
    }
};

QTEST_MAIN(OpenStoryTest)
#include "open_story_test.moc"
