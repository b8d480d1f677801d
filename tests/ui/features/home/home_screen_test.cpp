#include "home_fixture.h"

#include "ui/features/home/breaking_strip.h"
#include "ui/features/home/category_strip.h"
#include "ui/features/home/channel_highlights.h"
#include "ui/features/home/hero_carousel.h"
#include "ui/features/home/loading_bar.h"
#include "ui/features/home/mobile_header.h"
#include "ui/features/home/mobile_home.h"
#include "ui/features/home/section_title_row.h"
#include "ui/features/home/sort_toggle.h"
#include "ui/features/home/home_grid.h"
#include "ui/features/home/wide_headline.h"
#include "ui/features/home/wide_hero.h"
#include "ui/features/home/wide_home.h"
#include "core/async/detach.h"
#include "ui/widgets/ads/ad_card.h"
#include "ui/widgets/ads/ad_details.h"
#include "ui/widgets/blocks/soft_icon_button.h"
#include "ui/widgets/cards/story_list_model.h"
#include "ui/widgets/cards/story_widget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

using namespace quorvane;
using namespace quorvane::ui;
using namespace quorvane::ui::home;
using namespace std::chrono_literals;
using quorvane::testing::FakeBackEnd;
using quorvane::testing::HomeFixture;
using quorvane::testing::StoryItem;

namespace {

void tap(QWidget *widget, QPoint at) {
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}
void tap(QWidget *widget) {
    QVERIFY(widget);
    tap(widget, widget->rect().center());
}

QStringList gridIds(const HomeGrid *grid) { return HomeFixture::ids(grid->stories()); }

// Taps the card of `row` in a painted grid.
void tapCard(HomeGrid *grid, int row) {
    QVERIFY(grid);
    QTRY_VERIFY(grid->cardRect(row).isValid());
    tap(grid->viewport(), grid->cardRect(row).center());
}

} // namespace

class HomeScreenTest : public QObject {
    Q_OBJECT

private slots:
    void layoutFollowsTheWindowWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("759 mobile") << 759 << false;
        QTest::newRow("760 wide") << 760 << true;
    }
    void layoutFollowsTheWindowWidth() {
        QFETCH(int, width);
        QFETCH(bool, wide);
        HomeFixture home;
        home.open(width);
        QCOMPARE(home.screen->isWide(), wide);
        QCOMPARE(home.screen->wideHome() != nullptr, wide);
        QCOMPARE(home.screen->mobileHome() != nullptr, !wide);
    }

    // The front page: featured stories in the carousel, the rest in the grids, in feed order.
    void mobileSplitsTheFeed() {
        HomeFixture home;
        home.open(390);
        home.serve(HomeFixture::stories(8, 3));
        MobileHome *mobile = home.screen->mobileHome();
        QCOMPARE(HomeFixture::ids(mobile->carousel()->stories()), (QStringList{"s0", "s1", "s2"}));
        QCOMPARE(gridIds(mobile->topPicks()) + gridIds(mobile->others()), (QStringList{"s3", "s4", "s5", "s6", "s7"}));
        QCOMPARE(mobile->titleRow()->countLabel(), QStringLiteral("8"));
        QCOMPARE(mobile->titleRow()->title(), QStringLiteral("Recommended"));
    }

    void categoryStripAndSortDriveTheState() {
        HomeFixture home;
        home.open(1280);
        WideHome *wide = home.screen->wideHome();
        CategoryStrip *strip = wide->headline()->categoryStrip();
        QCOMPARE(strip->selectedIndex(), std::optional<int>(0));

        tap(strip, strip->entryRect(1).center()); // world
        QCOMPARE(home.state->category(), NewsCategory(NewsCategory::World));
        QCOMPARE(strip->selectedIndex(), std::optional<int>(1));
        QVERIFY(wide->hero()->isHidden()); // only the top category has featured stories
        QCOMPARE(gridIds(wide->firstGrid()) + gridIds(wide->secondGrid()), HomeFixture::ids(home.state->feed()));
        QCOMPARE(wide->titleRow()->title(), QStringLiteral("World"));

        SortToggle *sort = wide->headline()->sortToggle();
        tap(sort, sort->segmentRect(1).center());
        QVERIFY(home.state->mostRead());
        QVERIFY(sort->mostRead());
        const QList<NewsArticle> feed = home.state->feed();
        QCOMPARE(gridIds(wide->firstGrid()) + gridIds(wide->secondGrid()), HomeFixture::ids(feed));
        for (qsizetype i = 1; i < feed.size(); ++i) {
            QVERIFY(feed[i - 1].views() >= feed[i].views());
        }
        tap(sort, sort->segmentRect(0).center());
        QVERIFY(!home.state->mostRead());

        // The mobile strip calls the same operation.
        home.resizeWindow(390);
        CategoryStrip *mobileStrip = home.screen->mobileHome()->header()->categoryStrip();
        tap(mobileStrip, mobileStrip->entryRect(0).center());
        QCOMPARE(home.state->category(), NewsCategory(NewsCategory::Top));
    }

    void categoryOutsideTheStripSelectsNoEntry() {
        HomeFixture home;
        home.open(390);
        home.state->selectCategory(NewsCategory::Health);
        MobileHome *mobile = home.screen->mobileHome();
        QCOMPARE(mobile->header()->categoryStrip()->selectedIndex(), std::nullopt);
        QCOMPARE(gridIds(mobile->topPicks()), HomeFixture::ids(home.state->feed()).mid(0, 4));
        QVERIFY(!home.state->feed().isEmpty());
        QVERIFY(mobile->carousel()->isHidden());
    }

    void carouselTurnsEverySixSeconds() {
        HomeFixture home;
        home.open(390);
        HeroCarousel *carousel = home.screen->mobileHome()->carousel();
        QCOMPARE(carousel->stories().size(), 3);
        QCOMPARE(carousel->page(), 0);
        QVERIFY(carousel->timerRunning());
        home.timers.advance(5999ms);
        QCOMPARE(carousel->page(), 0);
        home.timers.advance(1ms);
        QCOMPARE(carousel->page(), 1);
        home.timers.advance(6s);
        QCOMPARE(carousel->page(), 2);
        home.timers.advance(6s); // the last page turns to the first
        QCOMPARE(carousel->page(), 0);

        // A page turned by hand: the next tick goes on from there.
        carousel->turnTo(2);
        home.timers.advance(6s);
        QCOMPARE(carousel->page(), 0);
    }

    // A swipe turns the page and opens nothing; the automatic turns go on from the page left.
    void carouselSwipes_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("dx"); // pointer travel to the page after
        QTest::newRow("left to right") << "en" << -200;
        QTest::newRow("right to left") << "ar" << 200;
    }
    void carouselSwipes() {
        QFETCH(QString, language);
        QFETCH(int, dx);
        HomeFixture home(AppLanguage::fromCode(QStringView(language)));
        home.open(390);
        HeroCarousel *carousel = home.screen->mobileHome()->carousel();
        QWidget *card = carousel->cardAt(0);
        // The pointer's screen positions: the card moves under it.
        const QPoint start = card->mapToGlobal(card->rect().center());
        const auto send = [card](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons, quint64 time) {
            QMouseEvent event(type, card->mapFromGlobal(at), at, button, buttons, Qt::NoModifier);
            event.setTimestamp(time);
            QApplication::sendEvent(card, &event);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, 1000);
        for (int step = 1; step <= 4; ++step) {
            send(QEvent::MouseMove, start + QPoint(dx * step / 4, 0), Qt::NoButton, Qt::LeftButton, 1000 + step * 40);
        }
        send(QEvent::MouseButtonRelease, start + QPoint(dx, 0), Qt::LeftButton, Qt::NoButton, 1170);
        QCOMPARE(carousel->page(), 1);
        QVERIFY(home.openedStories.isEmpty());
        home.timers.advance(6s);
        QCOMPARE(carousel->page(), 2);

        // A plain tap still opens the story.
        tap(carousel->cardAt(2));
        QCOMPARE(home.openedStories, QStringList{carousel->stories()[2].id()});
    }

    void carouselKeepsAValidPageAsItsListChanges() {
        HomeFixture home;
        home.open(390);
        home.serve(HomeFixture::stories(8, 3));
        HeroCarousel *carousel = home.screen->mobileHome()->carousel();
        home.timers.advance(12s);
        QCOMPARE(carousel->page(), 2);

        // A refresh with other stories of the same number keeps the page.
        home.serve(HomeFixture::stories(8, 3, "t"));
        QCOMPARE(HomeFixture::ids(carousel->stories()), (QStringList{"t0", "t1", "t2"}));
        QCOMPARE(carousel->page(), 2);

        // Fewer featured stories: the last page that exists, and the turns go on over those.
        home.serve(HomeFixture::stories(6, 2, "u"));
        QCOMPARE(carousel->stories().size(), 2);
        QCOMPARE(carousel->page(), 1);
        QVERIFY(carousel->cardAt(1)->isVisible());
        home.timers.advance(6s);
        QCOMPARE(carousel->page(), 0);

        // One story: nothing to turn to.
        home.serve(HomeFixture::stories(1, 1, "v"));
        QCOMPARE(carousel->page(), 0);
        QVERIFY(!carousel->timerRunning());
        home.timers.advance(12s);
        QCOMPARE(carousel->page(), 0);

        // Another category hides it; back on top it starts over at the first page.
        home.serve(HomeFixture::stories(8, 3, "w"));
        QVERIFY(carousel->timerRunning());
        home.timers.advance(6s);
        home.state->selectCategory(NewsCategory::World);
        QVERIFY(carousel->isHidden());
        home.state->selectCategory(NewsCategory::Top);
        QCOMPARE(carousel->page(), 0);
        QVERIFY(carousel->timerRunning());
    }

    void everyStoryOpensThroughOpenStory() {
        HomeFixture home;
        home.open(390, 5000);
        MobileHome *mobile = home.screen->mobileHome();
        QStringList expected;

        tap(mobile->carousel()->cardAt(0));
        expected << mobile->carousel()->stories().first().id();
        tap(mobile->breakingStrip());
        expected << mobile->breakingStrip()->story().id();
        tapCard(mobile->topPicks(), 1);
        expected << mobile->topPicks()->stories()[1].id();
        tapCard(mobile->others(), 0);
        expected << mobile->others()->stories()[0].id();
        QVERIFY(mobile->channelHighlights()->groupCount() > 0);
        tap(mobile->channelHighlights()->cardsOf(0).first());
        expected << home.state->channelFeed(NewsCategory::World).first().id();
        QCOMPARE(home.openedStories, expected);

        home.openedStories.clear();
        home.resizeWindow(1280, 2000);
        WideHero *hero = home.screen->wideHome()->hero();
        tap(hero->mainCard());
        tap(hero->sideCards().at(1));
        tapCard(home.screen->wideHome()->firstGrid(), 0);
        QCOMPARE(home.openedStories, (QStringList{hero->stories()[0].id(), hero->stories()[2].id(),
                                                  home.screen->wideHome()->firstGrid()->stories()[0].id()}));
    }

    void breakingStripShowsTheFirstBreakingStoryOfTheLanguage() {
        HomeFixture home;
        home.open(390);
        QList<StoryItem> stories = HomeFixture::stories(8, 3);
        stories[1].breaking = true; // featured, so not in the rest
        stories[6].breaking = true;
        home.serve(stories);
        MobileHome *mobile = home.screen->mobileHome();
        QVERIFY(mobile->breakingStrip()->isVisible());
        QCOMPARE(mobile->breakingStrip()->story().id(), QStringLiteral("s1"));

        // A category whose feed holds no breaking story: no strip.
        home.state->selectCategory(NewsCategory::Business);
        QVERIFY(mobile->breakingStrip()->isHidden());
        // One that does: the language's first breaking story, whatever its category.
        home.state->selectCategory(NewsCategory::Travel);
        QVERIFY(mobile->breakingStrip()->isVisible());
        QCOMPARE(mobile->breakingStrip()->story().id(), QStringLiteral("s1"));
    }

    void adSlotShowsTheCreativeOfItsSlotAndLanguage_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("creative");
        QTest::newRow("mobile en: slot 0") << 390 << "en" << "ad-kelvarin-en";
        QTest::newRow("wide en: slot 1") << 1280 << "en" << "ad-travel";
        QTest::newRow("mobile zh") << 390 << "zh-CN" << "ad-kelvarin-zh-CN";
        QTest::newRow("wide ar") << 1440 << "ar" << "ad-kelvarin-ar";
        QTest::newRow("wide hi") << 1280 << "hi" << "ad-kelvarin-hi";
    }
    void adSlotShowsTheCreativeOfItsSlotAndLanguage() {
        QFETCH(int, width);
        QFETCH(QString, language);
        QFETCH(QString, creative);
        HomeFixture home(AppLanguage::fromCode(QStringView(language)));
        home.open(width, 4000);
        AdCard *ad = home.screen->isWide() ? home.screen->wideHome()->adCard() : home.screen->mobileHome()->adCard();
        QVERIFY(ad->isVisible());
        QCOMPARE(ad->creative().id, creative);
        QCOMPARE(ad->compact(), !home.screen->isWide());

        // A tap opens the details on the window's overlay host; its action only closes them.
        tap(ad);
        QCOMPARE(home.overlays->openCount(), 1);
        auto *details = home.overlays->findChild<AdDetails *>();
        QVERIFY(details);
        QCOMPARE(details->texts().at(1), ad->creative().headline);
        QCOMPARE(details->texts().at(3), home.state->l10n().t("demoAdBody"));
        tap(details->actionButton());
        QCOMPARE(home.overlays->openCount(), 0);
        QVERIFY(home.fakes.urlOpener->opened.isEmpty());
    }

    void mobileEmptyFeedShowsTheEmptyStateWithoutAdvertisement() {
        HomeFixture home;
        home.open(390);
        home.state->selectCategory(NewsCategory::Opinion);
        MobileHome *mobile = home.screen->mobileHome();
        QVERIFY(mobile->emptyState() && mobile->emptyState()->isVisible());
        QVERIFY(mobile->topPicks()->isHidden());
        QVERIFY(mobile->adCard()->isHidden());
        QCOMPARE(mobile->titleRow()->countLabel(), QStringLiteral("0"));

        home.state->selectCategory(NewsCategory::Top);
        QVERIFY(mobile->emptyState()->isHidden());
        QVERIFY(mobile->topPicks()->isVisible());
    }

    void wideEmptyFeedKeepsTheAdvertisement() {
        HomeFixture home;
        home.open(1280);
        home.state->selectCategory(NewsCategory::Opinion);
        WideHome *wide = home.screen->wideHome();
        QVERIFY(wide->firstGrid()->isHidden());
        QVERIFY(wide->adCard()->isVisible());
        QCOMPARE(wide->titleRow()->countLabel(), QStringLiteral("0 stories"));
    }

    void gridSplitsFollowTheRestOfTheFeed_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("restCount");
        QTest::addColumn<int>("firstCount");
        QTest::addColumn<int>("secondCount");
        QTest::addColumn<bool>("adShown");
        QTest::newRow("mobile, four left: no ad") << 390 << 4 << 4 << 0 << false;
        QTest::newRow("mobile, five left") << 390 << 5 << 4 << 1 << true;
        QTest::newRow("wide, six left") << 1280 << 6 << 6 << 0 << true;
        QTest::newRow("wide, seven left") << 1280 << 7 << 6 << 1 << true;
    }
    void gridSplitsFollowTheRestOfTheFeed() {
        QFETCH(int, width);
        QFETCH(int, restCount);
        QFETCH(int, firstCount);
        QFETCH(int, secondCount);
        QFETCH(bool, adShown);
        HomeFixture home;
        home.open(width);
        home.serve(HomeFixture::stories(3 + restCount, 3));
        const HomeGrid *first = home.screen->isWide() ? home.screen->wideHome()->firstGrid() : home.screen->mobileHome()->topPicks();
        const HomeGrid *second = home.screen->isWide() ? home.screen->wideHome()->secondGrid() : home.screen->mobileHome()->others();
        const AdCard *ad = home.screen->isWide() ? home.screen->wideHome()->adCard() : home.screen->mobileHome()->adCard();
        QCOMPARE(first->stories().size(), firstCount);
        QCOMPARE(second->stories().size(), secondCount);
        QCOMPARE(second->isVisible(), secondCount > 0);
        QCOMPARE(ad->isVisible(), adShown);
    }

    void mobileGeometryFollowsTheWindow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<int>("carouselHeight");
        QTest::newRow("379") << 379 << 2 << 252 << 260;
        QTest::newRow("380") << 380 << 2 << 252 << 292;
        QTest::newRow("620") << 620 << 2 << 252 << 292;
        QTest::newRow("621") << 621 << 3 << 300 << 292;
    }
    void mobileGeometryFollowsTheWindow() {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, rowHeight);
        QFETCH(int, carouselHeight);
        HomeFixture home;
        home.open(700);
        home.resizeWindow(width); // the metrics follow a resize too
        MobileHome *mobile = home.screen->mobileHome();
        QCOMPARE(mobile->topPicks()->shape().columns, columns);
        QCOMPARE(mobile->topPicks()->shape().rowHeight, rowHeight);
        QTRY_COMPARE(mobile->topPicks()->cardRect(0).height(), rowHeight);
        QTRY_COMPARE(mobile->topPicks()->cardRect(columns - 1).top(), mobile->topPicks()->cardRect(0).top());
        QVERIFY(mobile->topPicks()->cardRect(columns).top() > mobile->topPicks()->cardRect(0).top());
        QCOMPARE(mobile->topPicks()->look().showSummary, width > 360);
        QCOMPARE(mobile->carousel()->cardHeight(), carouselHeight);
        QCOMPARE(mobile->carousel()->cardAt(0)->height(), carouselHeight);
    }

    void headerButtons() {
        HomeFixture home;
        home.open(390);
        MobileHeader *header = home.screen->mobileHome()->header();
        QVERIFY(header->showsBellDot());
        home.state->setNotifications(false);
        QVERIFY(!header->showsBellDot());

        tap(header->bellButton());
        QCOMPARE(home.overlays->snackBarText(), QStringLiteral("Breaking news alerts are on"));
        QVERIFY(!home.state->notificationsEnabled()); // the bell changes nothing

        QSignalSpy leaderboard(home.screen, &HomeScreen::leaderboardRequested);
        tap(header->leaderboardButton());
        QCOMPARE(leaderboard.size(), 1);

        tap(header->searchButton());
        QCOMPARE(home.state->section(), 2);
    }

    void wideRefreshButtonOnlyRestatesTheEdition() {
        HomeFixture home;
        home.open(1280);
        const int requests = int(home.backEnd.requestsTo("/api/v1/feed").size());
        tap(home.screen->wideHome()->headline()->refreshButton());
        QCOMPARE(home.overlays->snackBarText(), home.state->l10n().t("editionNote"));
        QCOMPARE(home.backEnd.requestsTo("/api/v1/feed").size(), requests);
        home.timers.advance(2s);
        QTRY_COMPARE(home.overlays->snackBarText(), QString());
    }

    void loadingBarShowsWhileStoriesLoad() {
        HomeFixture home;
        home.open(1280);
        auto *bar = home.screen->findChild<LoadingBar *>();
        QVERIFY(bar && !bar->isVisible());
        FakeBackEnd::Reply slow = FakeBackEnd::envelopeReply(QJsonObject{{"items", QJsonArray{home.item({.id = "a"})}}});
        slow.delay = 300ms;
        home.backEnd.on("GET", "/api/v1/feed", slow);
        detach(home.state->refreshContent(), "test");
        QVERIFY(bar->isVisible());
        QTRY_VERIFY(!home.state->contentLoading());
        QVERIFY(!bar->isVisible());
        QCOMPARE(HomeFixture::ids(home.screen->wideHome()->hero()->stories()), QStringList{"a"});
    }

    void offlinePillOnlyOnTheMobileTitleRow() {
        HomeFixture home;
        home.open(390);
        MobileHome *mobile = home.screen->mobileHome();
        QVERIFY(!mobile->titleRow()->showsOffline());
        home.state->setOfflineMode(true);
        QVERIFY(mobile->titleRow()->showsOffline());
        home.resizeWindow(1280);
        QVERIFY(!home.screen->wideHome()->titleRow()->showsOffline());
    }

    // A change of the state updates the screen in place: same scroll position, same lists, same page.
    void refreshKeepsScrollListsAndPage() {
        HomeFixture home;
        home.open(390, 800);
        home.serve(HomeFixture::stories(40, 3));
        MobileHome *mobile = home.screen->mobileHome();
        home.timers.advance(6s);
        QCOMPARE(mobile->carousel()->page(), 1);
        QScrollBar *bar = home.screen->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 1800);
        bar->setValue(1800);
        QCoreApplication::processEvents();
        QWidget *carouselCard = mobile->carousel()->cardAt(1);
        QSignalSpy resets(mobile->others()->storyModel(), &QAbstractItemModel::modelReset);
        QSignalSpy repaints(mobile->others()->storyModel(), &QAbstractItemModel::dataChanged);

        home.state->setOfflineMode(true);
        home.state->setNotifications(false);
        home.state->setQuery(QStringLiteral("rail"));
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), 1800);
        QCOMPARE(resets.size(), 0);
        QCOMPARE(repaints.size(), 0);
        QCOMPARE(mobile->carousel()->cardAt(1), carouselCard);
        QCOMPARE(mobile->carousel()->page(), 1);
    }

    void eachLayoutRemembersItsScrollPosition() {
        HomeFixture home;
        home.open(390, 800);
        home.serve(HomeFixture::stories(40, 3));
        home.screen->scrollArea()->verticalScrollBar()->setValue(1500);
        home.resizeWindow(1280, 800);
        QVERIFY(home.screen->isWide());
        QTRY_COMPARE(home.screen->scrollArea()->verticalScrollBar()->value(), 0);
        home.screen->scrollArea()->verticalScrollBar()->setValue(700);
        home.resizeWindow(390, 800);
        QTRY_COMPARE(home.screen->scrollArea()->verticalScrollBar()->value(), 1500);
        home.resizeWindow(1280, 800);
        QTRY_COMPARE(home.screen->scrollArea()->verticalScrollBar()->value(), 700);

        // The shell may make the screen anew when the reader comes back to the section.
        delete home.screen;
        home.open(1280, 800);
        QTRY_COMPARE(home.screen->scrollArea()->verticalScrollBar()->value(), 700);
    }

    // A long feed is painted: no widget per story, and the page grows by the grid's rows.
    void longGridsArePaintedWithoutWidgets() {
        HomeFixture home;
        home.open(390, 800);
        home.serve(HomeFixture::stories(100, 3));
        HomeGrid *others = home.screen->mobileHome()->others();
        QCOMPARE(others->stories().size(), 93);
        QVERIFY(others->findChildren<StoryWidget *>().isEmpty());
        QTRY_COMPARE(others->height(), 47 * (252 + 12) - 12);

        QScrollBar *bar = home.screen->scrollArea()->verticalScrollBar();
        const int target = others->mapTo(home.screen->mobileHome(), QPoint(0, others->height() - 300)).y();
        QTRY_VERIFY(bar->maximum() >= target);
        bar->setValue(target);
        QCoreApplication::processEvents();
        tapCard(others, 92);
        QCOMPARE(home.openedStories, QStringList{others->stories().last().id()});
    }

    // A grid card gains the offline badge as its story is kept offline and loses it with the copy.
    void gridCardsShowTheOfflineBadge() {
        HomeFixture home;
        home.open(390);
        HomeGrid *picks = home.screen->mobileHome()->topPicks();
        QTRY_VERIFY(picks->picturesSettled());
        const NewsArticle story = picks->stories().constFirst();
        const auto card = [picks] { return picks->viewport()->grab(picks->cardRect(0)).toImage(); };
        const QImage plain = card();
        testing::runTask(home.state->cacheCurrentArticle(story));
        QVERIFY(card() != plain);
        testing::runTask(home.state->removeOfflineArticle(story.id()));
        QCOMPARE(card(), plain);
    }

    void rightToLeftMirrorsTheGrids() {
        HomeFixture home(AppLanguage::Arabic);
        home.open(390);
        HomeGrid *picks = home.screen->mobileHome()->topPicks();
        QVERIFY(picks->isRightToLeft());
        QTRY_VERIFY(picks->cardRect(0).left() > picks->cardRect(1).left());
        QCOMPARE(picks->cardRect(0).right(), picks->viewport()->width() - 1);
    }

    void languageChangeRetitlesTheScreen() {
        HomeFixture home;
        home.open(390);
        MobileHome *mobile = home.screen->mobileHome();
        home.state->setLanguage(AppLanguage::Chinese);
        home.context.setLanguage(AppLanguage::Chinese);
        QTRY_VERIFY(!home.state->contentLoading());
        QCOMPARE(mobile->titleRow()->title(), QStringLiteral("为你推荐"));
        QCOMPARE(mobile->adCard()->creative().id, QStringLiteral("ad-kelvarin-zh-CN"));
    }
};

QTEST_MAIN(HomeScreenTest)
#include "home_screen_test.moc"
