// The reading view in a window with a page stack, over the demo stories and the fake back end.

#include "ui/features/article/article_actions.h"
#include "ui/features/article/article_body.h"
#include "ui/features/article/article_heading.h"
#include "ui/features/article/meta_line.h"
#include "ui/features/article/article_screen.h"
#include "ui/features/article/article_toolbar.h"
#include "ui/features/article/prev_next.h"
#include "ui/features/article/reading_button.h"
#include "ui/features/article/reading_text.h"
#include "ui/features/article/related_section.h"
#include "ui/features/article/share_link.h"
#include "ui/features/article/share_sheet.h"
#include "ui/features/article/tags_block.h"
#include "ui/features/keyword/keyword_screen.h"
#include "ui/navigation/page_stack.h"
#include "ui/widgets/ads/ad_card.h"
#include "ui/widgets/ads/ad_details.h"
#include "ui/widgets/blocks/soft_icon_button.h"
#include "ui/widgets/cards/related_story_card.h"

#include "core/async/detach.h"
#include "core/services/keyword_finder.h"

#include "screen_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using namespace std::chrono_literals;
using quorvane::testing::FakeBackEnd;
using quorvane::testing::ScreenFixture;

namespace {

const QString kReadingEvents = QStringLiteral("/api/v1/reading-events");

void flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A tap as the keyboard makes it: every TapTarget answers Space like a click.
void tap(QWidget *target) {
    QVERIFY(target);
    QVERIFY(target->isVisibleTo(target->window()));
    QTest::keyClick(target, Qt::Key_Space);
}

NewsArticle customStory(const QString &id, const QString &sourceUrl, QStringList paragraphs = {QStringLiteral("One.")},
                        QStringList tags = {}) {
    ArticleTexts texts;
    texts.insert(QStringLiteral("en"), ArticleText({.title = QStringLiteral("A story of its own"),
                                                    .summary = QStringLiteral("Summary"),
                                                    .paragraphs = paragraphs,
                                                    .tags = tags}));
    texts.insert(QStringLiteral("zh-CN"), ArticleText({.title = QStringLiteral("自己的故事"),
                                                       .summary = QStringLiteral("摘要"),
                                                       .paragraphs = paragraphs,
                                                       .tags = tags}));
    return NewsArticle({.id = id,
                        .category = NewsCategory::World,
                        .publishedAt = QDateTime(QDate(2026, 3, 14), QTime(8, 0)),
                        .source = QStringLiteral("Wire"),
                        .sourceUrl = sourceUrl,
                        .views = 1200,
                        .texts = texts});
}

// The fixture's window holding a page stack with a plain base page, the way the shell puts screens.
struct ReadingFixture : ScreenFixture {
    PageStack *stack;
    QWidget *base;

    explicit ReadingFixture(AppLanguage language = AppLanguage::English, int width = 1280, int height = 800)
        : ScreenFixture(language) {
        backEnd.on("POST", kReadingEvents, FakeBackEnd::rawReply("{}", 200));
        stack = new PageStack(&context);
        base = new QWidget;
        base->setObjectName(QStringLiteral("base"));
        testing::runTask(stack->push(base));
        show(stack, {width, height});
    }

    NewsArticle demo(const QString &id = QStringLiteral("global-governance")) const {
        return *state->repository().byId(id);
    }

    // Pushes a reading page of its own for `story`.
    ArticleScreen *openPage(const NewsArticle &story) {
        auto *screen = new ArticleScreen(services(), story);
        testing::runTask(stack->push(screen));
        flush();
        return screen;
    }

    ShareSheet *openShareSheet(ArticleScreen *screen) {
        tap(screen->findChild<ArticleToolbar *>()->shareButton());
        flush();
        return window.findChild<ShareSheet *>();
    }

    QStringList readingReports() const {
        QStringList bodies;
        for (const FakeBackEnd::Request &request : backEnd.requestsTo(kReadingEvents)) {
            bodies.append(QString::fromUtf8(request.body));
        }
        return bodies;
    }
};

QCoro::Task<> sendMarker(ContentApiClient *api, bool *answered) {
    co_await api->recordReading(QStringLiteral("marker"), 0, false);
    *answered = true;
}

QString reportBody(const QString &id, int progress, bool completed) {
    return QStringLiteral("{\"articleId\":\"%1\",\"progress\":%2,\"completed\":%3}")
        .arg(id)
        .arg(progress)
        .arg(completed ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace

class ArticleScreenTest : public QObject {
    Q_OBJECT

private slots:
    void shareSheetCopiesTheStoryLink_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("copied");
        QTest::newRow("English") << int(AppLanguage::English) << "Link copied";
        QTest::newRow("Chinese") << int(AppLanguage::Chinese) << "";
        QTest::newRow("Arabic") << int(AppLanguage::Arabic) << "";
    }

    void shareSheetCopiesTheStoryLink() {
        QFETCH(int, language);
        QFETCH(QString, copied);
        ReadingFixture fixture{AppLanguage::Value(language)};
        ArticleScreen *screen = fixture.openPage(fixture.demo());

        ShareSheet *sheet = fixture.openShareSheet(screen);
        QVERIFY(sheet);
        const QString link = QStringLiteral(QUORVANE_WEB_ADDRESS) + u'/' + AppLanguage(AppLanguage::Value(language)).code() +
                             QStringLiteral("/story/global-governance");
        QCOMPARE(sheet->link(), link);
        QCOMPARE(sheet->copyButton()->label(), fixture.state->l10n().t(QStringLiteral("copyLink")));

        tap(sheet->copyButton());
        flush();
        QCOMPARE(fixture.fakes.clipboard->text(), link);
        QCOMPARE(fixture.overlays->openCount(), 0);
        const QString expected = copied.isEmpty() ? fixture.state->l10n().t(QStringLiteral("linkCopied")) : copied;
        QCOMPARE(fixture.overlays->snackBarText(), expected);
    }

    // "View original" closes the sheet and hands the system only absolute http(s) addresses with a host.
    void viewOriginalOpensOnlyWebAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("openerAnswer");
        QTest::addColumn<bool>("reachesOpener");
        QTest::addColumn<QString>("snack");
        QTest::newRow("https") << "https://english.news.cn/a.html" << true << true << "";
        QTest::newRow("http") << "http://example.com/a" << true << true << "";
        QTest::newRow("system refuses") << "https://example.com/a" << false << true << "Coming soon";
        QTest::newRow("relative path") << "/a.html" << true << false << "Coming soon";
        QTest::newRow("javascript") << "javascript:alert(document.cookie)" << true << false << "Coming soon";
        QTest::newRow("empty") << "" << true << false << "Coming soon";
        QTest::newRow("no host") << "https://" << true << false << "Coming soon";
    }

    void viewOriginalOpensOnlyWebAddresses() {
        QFETCH(QString, address);
        QFETCH(bool, openerAnswer);
        QFETCH(bool, reachesOpener);
        QFETCH(QString, snack);
        ReadingFixture fixture;
        fixture.fakes.urlOpener->result = openerAnswer;
        ArticleScreen *screen = fixture.openPage(customStory(QStringLiteral("custom"), address));

        ShareSheet *sheet = fixture.openShareSheet(screen);
        QVERIFY(sheet);
        tap(sheet->originalButton());
        flush();
        QCOMPARE(fixture.overlays->openCount(), 0);
        QCOMPARE(fixture.fakes.urlOpener->opened.size(), reachesOpener ? 1 : 0);
        if (reachesOpener) {
            QCOMPARE(fixture.fakes.urlOpener->opened.first(), QUrl(address));
        }
        QCOMPARE(fixture.overlays->snackBarText(), snack);
    }

    // Scroll positions (percent of the page's scroll range) and the reports the back end receives.
    void readingProgressReachesTheBackEnd_data() {
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<QList<int>>("reported");   // progress of each report, in order
        QTest::addColumn<QList<bool>>("completed"); // and its completed flag
        QTest::newRow("creeping down") << QList<int>{3, 9, 10, 15, 19, 20} << QList<int>{10, 20} << QList<bool>{false, false};
        QTest::newRow("jump to 95, then 96") << QList<int>{95, 96} << QList<int>{95, 96} << QList<bool>{true, true};
        QTest::newRow("back from the end") << QList<int>{100, 50, 95} << QList<int>{100, 95} << QList<bool>{true, true};
        QTest::newRow("nearing the end") << QList<int>{85, 89, 90} << QList<int>{85, 90} << QList<bool>{false, true};
    }

    void readingProgressReachesTheBackEnd() {
        QFETCH(QList<int>, positions);
        QFETCH(QList<int>, reported);
        QFETCH(QList<bool>, completed);
        ReadingFixture fixture(AppLanguage::English, 1280, 640);
        ArticleScreen *screen = fixture.openPage(fixture.demo());
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        QVERIFY2(bar->maximum() > 1000, "the story should scroll a good way in a short window");

        for (const int percent : positions) {
            bar->setValue(qRound(bar->maximum() * percent / 100.0));
            QCOMPARE(qRound(screen->readingProgress() * 100), percent);
        }
        // A marker sent after the scrolling arrives after every report the scrolling sent; once it is
        // answered, so are they (nothing is left in flight when the fixture goes).
        bool answered = false;
        detach(sendMarker(&fixture.state->contentApi(), &answered), QStringLiteral("marker"));
        QTRY_VERIFY(answered);
        flush();

        QStringList expected;
        for (qsizetype i = 0; i < reported.size(); ++i) {
            expected.append(reportBody(QStringLiteral("global-governance"), reported[i], completed[i]));
        }
        QStringList received = fixture.readingReports();
        received.removeAll(reportBody(QStringLiteral("marker"), 0, false));
        QCOMPARE(received, expected);
    }

    // Known names become links exactly where the keyword finder puts them (adjacent and overlapping
    // terms included), and a tap on one pushes that keyword's page.
    void keywordLinksOpenTheKeywordPage() {
        ReadingFixture fixture;
        const QStringList paragraphs{QStringLiteral("大熊猫离开北京上海，中国移动报道了熊猫。"),
                                     QStringLiteral("Talks in Tokyo-Seoul and Beijing; Metadata from Meta.")};
        ArticleScreen *screen = fixture.openPage(customStory(QStringLiteral("keywords"), QString(), paragraphs));
        const QList<ReadingText *> views = screen->findChild<ArticleBody *>()->paragraphViews();
        QCOMPARE(views.size(), 2);

        const QList<QStringList> expected{
            {"0:3:大熊猫", "5:7:北京", "7:9:上海", "10:14:中国移动", "17:19:熊猫"},
            {"9:14:Tokyo", "15:20:Seoul", "25:32:Beijing", "48:52:Meta"},
        };
        for (qsizetype i = 0; i < views.size(); ++i) {
            QStringList links;
            for (const TextLink &link : views[i]->links()) {
                links.append(QStringLiteral("%1:%2:%3").arg(link.start).arg(link.start + link.length).arg(link.payload.toString()));
            }
            QCOMPARE(links, expected[i]);
        }

        // Tap "上海", right after "北京".
        ReadingText *first = views[0];
        const QList<QRectF> rects = first->paragraph().rangeRects(7, 2);
        QVERIFY(!rects.isEmpty());
        const QPoint point = (rects.first().center() + first->contentsRect().topLeft()).toPoint();
        QTest::mouseClick(first, Qt::LeftButton, {}, point);
        flush();
        auto *page = qobject_cast<KeywordScreen *>(fixture.stack->top());
        QVERIFY(page);
        QCOMPARE(page->keyword(), QStringLiteral("上海"));
        QCOMPARE(fixture.stack->depth(), 3);
    }

    // Related and neighbour cards route by the window's width.
    void openingAnotherStoryRoutesByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("shellStoryView"); // the mobile shell's story view instead of a page of its own
        QTest::addColumn<QString>("expected");    // "shell", "replaced" or "pushed"
        QTest::newRow("760: in the shell") << 760 << false << "shell";
        QTest::newRow("1440: in the shell") << 1440 << false << "shell";
        QTest::newRow("759, own page: replaced") << 759 << false << "replaced";
        QTest::newRow("390, shell's story view: pushed") << 390 << true << "pushed";
    }

    void openingAnotherStoryRoutesByWidth() {
        QFETCH(int, width);
        QFETCH(bool, shellStoryView);
        QFETCH(QString, expected);
        ReadingFixture fixture(AppLanguage::English, width);
        const NewsArticle story = fixture.demo();
        ArticleScreen *screen = nullptr;
        int wentBack = 0;
        if (shellStoryView) {
            auto *shell = new QWidget;
            shell->setObjectName(QStringLiteral("shell"));
            auto *layout = new QVBoxLayout(shell);
            screen = new ArticleScreen(fixture.services(), story, {.onBack = [&wentBack] { ++wentBack; }});
            layout->addWidget(screen);
            testing::runTask(fixture.stack->push(shell));
            flush();
        } else {
            screen = fixture.openPage(story);
        }
        const int depth = fixture.stack->depth();
        const std::optional<NewsArticle> next = screen->next();
        QVERIFY(next);

        tap(screen->findChild<PrevNextCards *>()->nextCard());
        flush();

        QCOMPARE(fixture.state->history().first().id(), next->id());
        if (expected == u"shell") {
            QCOMPARE(fixture.state->activeArticleId(), std::optional<QString>(next->id()));
            QVERIFY(fixture.state->openTabIds().contains(next->id()));
            QCOMPARE(fixture.stack->depth(), depth);
            return;
        }
        QVERIFY(!fixture.state->activeArticleId());
        auto *opened = qobject_cast<ArticleScreen *>(fixture.stack->top());
        QVERIFY(opened);
        QCOMPARE(opened->article().id(), next->id());
        QVERIFY(!opened->embedded());
        QCOMPARE(fixture.stack->depth(), expected == u"pushed" ? depth + 1 : depth);

        // Back from the new page: to the shell's story view when pushed, to the base page when replaced.
        tap(opened->findChild<ArticleToolbar *>()->backButton());
        flush();
        QCOMPARE(fixture.stack->top()->objectName(), expected == u"pushed" ? QStringLiteral("shell") : QStringLiteral("base"));
        QCOMPARE(wentBack, 0);
    }

    void relatedCardsOpenTheirStory() {
        ReadingFixture fixture(AppLanguage::English, 1280);
        ArticleScreen *screen = fixture.openPage(fixture.demo());
        const QList<RelatedStoryCard *> cards = screen->findChild<RelatedSection *>()->cards();
        const QList<NewsArticle> related = fixture.state->relatedFor(fixture.demo());
        QCOMPARE(cards.size(), related.size());
        QVERIFY(!cards.isEmpty());
        tap(cards.last());
        QCOMPARE(fixture.state->activeArticleId(), std::optional<QString>(related.last().id()));
    }

    void backButtonFollowsWhereTheViewStands() {
        ReadingFixture fixture(AppLanguage::English, 1280);
        // A page of its own: back pops it.
        ArticleScreen *page = fixture.openPage(fixture.demo());
        tap(page->findChild<ArticleToolbar *>()->backButton());
        flush();
        QCOMPARE(fixture.stack->top(), fixture.base);

        // With onBack: back calls it and nothing else.
        int calls = 0;
        auto *withBack = new ArticleScreen(fixture.services(), fixture.demo(), {.embedded = true, .onBack = [&calls] { ++calls; }});
        testing::runTask(fixture.stack->push(withBack));
        tap(withBack->findChild<ArticleToolbar *>()->backButton());
        flush();
        QCOMPARE(calls, 1);
        QCOMPARE(fixture.stack->top(), withBack);

        // Embedded in the wide shell without onBack: no back button, and the breadcrumb shows the title.
        ArticleScreen embedded(fixture.services(), fixture.demo(), {.embedded = true});
        QVERIFY(!embedded.findChild<ArticleToolbar *>()->backButton());
        QCOMPARE(embedded.findChild<ArticleToolbar *>()->breadcrumbTitle(), QStringLiteral("A new direction for global governance"));
    }

    void bookmarkTogglesWithToasts() {
        ReadingFixture fixture;
        ArticleScreen *screen = fixture.openPage(fixture.demo());
        auto *toolbar = screen->findChild<ArticleToolbar *>();
        auto *actions = screen->findChild<ArticleActions *>();

        tap(toolbar->bookmarkButton());
        QVERIFY(fixture.state->isBookmarked(QStringLiteral("global-governance")));
        QCOMPARE(fixture.overlays->snackBarText(), QStringLiteral("Saved to your library"));
        QCOMPARE(toolbar->bookmarkButton()->icon(), QStringLiteral("bookmark"));
        QCOMPARE(actions->bookmarkButton()->label(), QStringLiteral("Saved"));

        tap(actions->bookmarkButton());
        QVERIFY(!fixture.state->isBookmarked(QStringLiteral("global-governance")));
        QCOMPARE(actions->bookmarkButton()->label(), QStringLiteral("Save"));
        QCOMPARE(toolbar->bookmarkButton()->icon(), QStringLiteral("bookmark_border"));
        // The first toast lasts two seconds; the second follows it.
        fixture.timers.advance(2s);
        flush();
        QCOMPARE(fixture.overlays->snackBarText(), QStringLiteral("Removed from your library"));
    }

    void tagSearchesForIt() {
        ReadingFixture fixture;
        ArticleScreen *screen = fixture.openPage(fixture.demo());
        auto *tags = screen->findChild<TagsBlock *>();
        QCOMPARE(tags->tags().first(), QStringLiteral("Global governance"));
        tap(tags->pillAt(0));
        QCOMPARE(fixture.state->query(), QStringLiteral("Global governance"));
        QCOMPARE(fixture.state->recentSearches().first(), QStringLiteral("Global governance"));
        QCOMPARE(fixture.state->section(), 2);
    }

    void sectionsWithoutContentLeaveNothingBehind() {
        ReadingFixture fixture;
        // The newest story has no previous card; its next card is there.
        const NewsArticle newest = fixture.state->repository().feed(AppLanguage::English).first();
        ArticleScreen *first = fixture.openPage(newest);
        auto *cards = first->findChild<PrevNextCards *>();
        QVERIFY(cards->isVisibleTo(first));
        QVERIFY(!cards->previousCard()->isVisibleTo(first));
        QVERIFY(cards->nextCard()->isVisibleTo(first));
        QVERIFY(!first->previous());

        // A story outside the feed without tags: no previous/next section and no tags heading.
        ArticleScreen *outside = fixture.openPage(customStory(QStringLiteral("outside"), QString()));
        QVERIFY(!outside->findChild<PrevNextCards *>()->isVisibleTo(outside));
        QVERIFY(!outside->findChild<TagsBlock *>()->isVisibleTo(outside));
    }

    // The advertisement sits right after the second paragraph, only when more follow; it shows the
    // creative of slot 1 for the language, and a tap opens its details.
    void advertisementFollowsTheSecondParagraph_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<QString>("creative");
        QTest::newRow("en, two paragraphs: none") << "en" << 2 << QString();
        QTest::newRow("en, three paragraphs") << "en" << 3 << "ad-travel";
        QTest::newRow("zh, five paragraphs") << "zh-CN" << 5 << "ad-kelvarin-zh-CN";
    }
    void advertisementFollowsTheSecondParagraph() {
        QFETCH(QString, language);
        QFETCH(int, paragraphs);
        QFETCH(QString, creative);
        ReadingFixture fixture(AppLanguage::fromCode(QStringView(language)));
        QStringList texts;
        for (int i = 0; i < paragraphs; ++i) {
            texts.append(QStringLiteral("Paragraph %1.").arg(i + 1));
        }
        ArticleScreen *screen = fixture.openPage(customStory(QStringLiteral("ads"), QString(), texts));
        auto *body = screen->findChild<ArticleBody *>();
        AdCard *ad = body->adCard();
        QCOMPARE(ad->isVisibleTo(screen), !creative.isEmpty());
        if (creative.isEmpty()) {
            return;
        }
        QCOMPARE(ad->creative().id, creative);
        QVERIFY(ad->compact());
        const QList<ReadingText *> views = body->paragraphViews();
        QVERIFY(ad->y() > views.at(1)->mapTo(body, views.at(1)->rect().bottomLeft()).y());
        QVERIFY(ad->geometry().bottom() < views.at(2)->mapTo(body, QPoint(0, 0)).y());

        tap(ad);
        flush();
        QCOMPARE(fixture.overlays->openCount(), 1);
        auto *details = fixture.overlays->findChild<AdDetails *>();
        QVERIFY(details);
        QCOMPARE(details->texts().at(1), ad->creative().headline);
        tap(details->closeButton());
        flush();
        QCOMPARE(fixture.overlays->openCount(), 0);
    }

    // Once shown, the view keeps a copy of its story in the current language, and its meta line carries
    // the offline pill for as long as the copy is kept. A view that is never shown keeps nothing.
    void openingAStoryKeepsAnOfflineCopy() {
        ReadingFixture fixture(AppLanguage::Chinese);
        const NewsArticle hidden = fixture.demo(QStringLiteral("guilin"));
        ArticleScreen unshown(fixture.services(), hidden);
        flush();
        QVERIFY(!fixture.state->isOffline(hidden.id()));

        const NewsArticle story = fixture.demo();
        ArticleScreen *screen = fixture.openPage(story);
        QTRY_VERIFY(fixture.state->isOffline(story.id()));
        const OfflineArticle copy = fixture.state->offlineArticles().constFirst();
        QCOMPARE(copy.language(), QStringLiteral("zh-CN"));
        QCOMPARE(copy.title(), story.textFor(AppLanguage::Chinese).title());
        QCOMPARE(copy.savedAt(), fixture.fakes.clock->now().toUTC());

        MetaLine *meta = screen->findChild<ArticleHeading *>()->meta();
        const MetaLine::Item pill{QStringLiteral("offline_pin"), QStringLiteral("已离线"), true};
        QCOMPARE(meta->items().value(1), pill); // right after the source
        testing::runTask(fixture.state->removeOfflineArticle(story.id()));
        QVERIFY(!meta->items().contains(pill));
    }

    // A change elsewhere in the state keeps the scroll position and the paragraphs; a change of language
    // shows the other text.
    void followsTheStateWithoutLosingItsPlace() {
        ReadingFixture fixture(AppLanguage::English, 1280, 640);
        ArticleScreen *screen = fixture.openPage(fixture.demo());
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        const int position = bar->value();
        auto *body = screen->findChild<ArticleBody *>();
        const QList<ReadingText *> paragraphs = body->paragraphViews();

        fixture.state->toggleBookmark(QStringLiteral("global-governance"));
        fixture.state->commitSearch(QStringLiteral("climate"));
        flush();
        QCOMPARE(bar->value(), position);
        QCOMPARE(body->paragraphViews(), paragraphs);

        fixture.state->setLanguage(AppLanguage::Chinese);
        QTRY_VERIFY(!fixture.state->contentLoading());
        flush();
        QVERIFY(body->paragraphs().first().startsWith(QStringLiteral("本周")));
        QCOMPARE(screen->findChild<TagsBlock *>()->tags().first(), QStringLiteral("全球治理"));
        QVERIFY(bar->value() > 0);
    }
};

QTEST_MAIN(ArticleScreenTest)
#include "article_screen_test.moc"
