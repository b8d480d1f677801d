// The keyword page over the demo stories: its ranking, its empty form and where a tapped story opens.

#include "ui/features/keyword/keyword_result_list.h"
#include "ui/features/keyword/keyword_screen.h"
#include "ui/navigation/page_stack.h"
#include "ui/text/text_view.h"

#include "screen_fixture.h"

#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::ScreenFixture;

namespace {

void flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QStringList idsOf(const QList<NewsArticle> &stories) {
    QStringList ids;
    for (const NewsArticle &story : stories) {
        ids.append(story.id());
    }
    return ids;
}

struct KeywordFixture : ScreenFixture {
    PageStack *stack;
    QWidget *base;
    KeywordScreen *page = nullptr;

    KeywordFixture(const QString &keyword, int width = 1280, AppLanguage language = AppLanguage::English)
        : ScreenFixture(language) {
        stack = new PageStack(&context);
        base = new QWidget;
        testing::runTask(stack->push(base));
        show(stack, {width, 800});
        page = new KeywordScreen(services(), keyword);
        testing::runTask(stack->push(page));
        flush();
    }

    QList<TextView *> visibleTexts() const {
        QList<TextView *> shown;
        for (TextView *view : page->findChildren<TextView *>()) {
            if (view->isVisibleTo(page)) {
                shown.append(view);
            }
        }
        return shown;
    }
};

} // namespace

class KeywordScreenTest : public QObject {
    Q_OBJECT

private slots:
    // The list is the repository's ranking by where the keyword occurs, not the feed's order.
    void listsStoriesBestMatchFirst() {
        KeywordFixture fixture(QStringLiteral("China"));
        const QStringList ranked = idsOf(fixture.state->repository().keywordArticles(AppLanguage::English, u"China"));
        QVERIFY(ranked.size() >= 2);
        QStringList newestFirst;
        for (const NewsArticle &story : fixture.state->repository().feed(AppLanguage::English)) {
            if (ranked.contains(story.id())) {
                newestFirst.append(story.id());
            }
        }
        QVERIFY2(newestFirst != ranked, "the keyword should rank differently from the feed");
        QCOMPARE(idsOf(fixture.page->stories()), ranked);
        QVERIFY(fixture.page->list()->isVisibleTo(fixture.page));
        QCOMPARE(fixture.page->list()->rowAt(fixture.page->list()->rowRect(1).center()), 1);

        // The page follows the language: the same keyword ranked among the Chinese stories.
        fixture.state->setLanguage(AppLanguage::Chinese);
        QTRY_VERIFY(!fixture.state->contentLoading());
        QCOMPARE(idsOf(fixture.page->stories()), idsOf(fixture.state->repository().keywordArticles(AppLanguage::Chinese, u"China")));
    }

    void withoutMatchesShowsOnlyTheKeyword() {
        KeywordFixture fixture(QStringLiteral("无此关键词"));
        QVERIFY(fixture.page->stories().isEmpty());
        QVERIFY(!fixture.page->list()->isVisibleTo(fixture.page));
        const QList<TextView *> texts = fixture.visibleTexts();
        QCOMPARE(texts.size(), 2); // the app bar's title and the centred keyword
        for (TextView *text : texts) {
            QCOMPARE(text->text(), QStringLiteral("无此关键词"));
        }
    }

    void tappedStoryOpensByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("tabs");  // open tabs afterwards; the tapped story is already open
        QTest::addColumn<bool>("pageCloses");
        QTest::addColumn<bool>("openStory");    // handed to the services' openStory
        QTest::newRow("1200: new tab, page closes") << 1200 << QStringList{"other", "first"} << true << false;
        QTest::newRow("900: tab stays, page closes") << 900 << QStringList{"first", "other"} << true << false;
        QTest::newRow("600: reading page on top") << 600 << QStringList{"first", "other"} << false << true;
    }

    void tappedStoryOpensByWidth() {
        QFETCH(int, width);
        QFETCH(QStringList, tabs);
        QFETCH(bool, pageCloses);
        QFETCH(bool, openStory);
        KeywordFixture fixture(QStringLiteral("China"), width);
        const NewsArticle first = fixture.page->stories().first();
        const NewsArticle other = *fixture.state->repository().byId(QStringLiteral("ocean-protection"));
        QVERIFY(first.id() != other.id());
        fixture.state->openArticle(first);
        fixture.state->openArticle(other);
        fixture.state->goHome();
        QStringList expectedTabs;
        for (const QString &name : tabs) {
            expectedTabs.append(name == u"first" ? first.id() : other.id());
        }

        KeywordResultList *list = fixture.page->list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(0).center());
        flush();

        QCOMPARE(fixture.state->openTabIds(), expectedTabs);
        QCOMPARE(fixture.state->activeArticleId().has_value(), !openStory);
        QCOMPARE(fixture.stack->top() == fixture.base, pageCloses);
        QCOMPARE(fixture.openedStories, openStory ? QList<QString>{first.id()} : QList<QString>{});
    }
};

QTEST_MAIN(KeywordScreenTest)
#include "keyword_screen_test.moc"
