#include "ui/features/article/article_screen.h"
#include "ui/features/article/article_toolbar.h"
#include "shell_fixture.h"

#include "ui/widgets/cards/story_pictures.h"

#include "core/state/app_state.h"
#include "ui/features/shell/mobile_navigation.h"
#include "ui/features/shell/placeholder_screens.h"
#include "ui/features/shell/reader_tab_strip.h"
#include "ui/features/shell/right_rail.h"
#include "ui/features/shell/sidebar.h"
#include "ui/features/shell/sidebar_items.h"
#include "ui/features/shell/tab_chip.h"
#include "ui/features/shell/top_bar.h"
#include "ui/features/shell/top_bar_parts.h"
#include "ui/overlays/overlay_host.h"
#include "ui/widgets/ads/ad_details.h"
#include "ui/widgets/ads/sidebar_ad.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::flushEvents;
using quorvane::testing::ShellFixture;

namespace {

// What the content area (desktop) or the section stack (mobile) shows: "section:<n>" or "article:<id>".
QString shown(const ShellFixture &f) {
    QWidget *content = nullptr;
    if (f.desktop()) {
        content = f.desktop()->content();
    } else if (f.mobile()) {
        content = f.mobile()->readingView() ? f.mobile()->readingView() : f.mobile()->currentScreen();
    }
    if (!content) {
        return QStringLiteral("nothing");
    }
    if (content->property("shellArticleId").isValid()) {
        return QStringLiteral("article:") + content->property("shellArticleId").toString();
    }
    return QStringLiteral("section:%1").arg(content->property("shellSection").toInt());
}

bool visible(const QWidget *widget) { return widget && widget->isVisible(); }

} // namespace

class MainShellTest : public QObject {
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

    // The layout by window width, on the home section with two tabs open and none active.
    void layoutByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<bool>("expandedSidebar");
        QTest::addColumn<bool>("tabStrip");
        QTest::addColumn<bool>("rail");
        QTest::newRow("759") << 759 << false << false << false << false;
        QTest::newRow("760") << 760 << true << false << false << false;
        QTest::newRow("1179") << 1179 << true << false << false << false;
        QTest::newRow("1180") << 1180 << true << true << true << true;
    }

    void layoutByWidth() {
        QFETCH(int, width);
        QFETCH(bool, desktop);
        QFETCH(bool, expandedSidebar);
        QFETCH(bool, tabStrip);
        QFETCH(bool, rail);
        ShellFixture f(width);
        f.state->openArticle(f.story("global-governance"));
        f.state->openArticle(f.story("ai-future"));
        f.state->goHome();
        flushEvents();

        QCOMPARE(f.shell->layoutKind(), shellLayoutFor(width));
        QCOMPARE(f.desktop() != nullptr, desktop);
        QCOMPARE(f.mobile() != nullptr, !desktop);
        if (!desktop) {
            QVERIFY(visible(f.mobile()->navigation()));
            return;
        }
        QCOMPARE(f.desktop()->sidebar()->isExpanded(), expandedSidebar);
        QCOMPARE(f.desktop()->sidebar()->width(), expandedSidebar ? Sidebar::kExpandedWidth : Sidebar::kCollapsedWidth);
        QCOMPARE(visible(f.desktop()->tabStrip()), tabStrip);
        QCOMPARE(visible(f.desktop()->rightRail()), rail);
        QCOMPARE(f.desktop()->topBar()->findChild<SearchBox *>()->showsKeyCap(), expandedSidebar);
        QCOMPARE(visible(f.desktop()->topBar()->findChild<DemoBadge *>()), expandedSidebar);
    }

    // Crossing 760 makes the other layout; crossing 1180 keeps the desktop layout and its screen.
    void resizingAcrossTheBreakpoints() {
        ShellFixture f(1000);
        QPointer<DesktopLayout> desktop = f.desktop();
        QPointer<QWidget> screen = desktop->content();
        f.resize(1180);
        QCOMPARE(f.desktop(), desktop.data());
        QCOMPARE(desktop->content(), screen.data());
        QVERIFY(desktop->sidebar()->isExpanded());
        f.resize(1179);
        QCOMPARE(f.desktop(), desktop.data());
        QVERIFY(!desktop->sidebar()->isExpanded());
        f.resize(759);
        QVERIFY(f.mobile());
        QVERIFY(!desktop); // gone with its screens
        f.resize(760);
        QVERIFY(f.desktop());
        QVERIFY(!f.mobile());
    }

    // Every control of the panels changes the section through AppState, and the shell follows AppState.
    void sectionsChangeOnlyThroughTheState() {
        ShellFixture f(1280);
        QSignalSpy changes(f.state.get(), &AppState::changed);
        const QList<SidebarItem *> &items = f.desktop()->sidebar()->sectionItems();
        QTest::mouseClick(items[3], Qt::LeftButton);
        QCOMPARE(f.state->section(), 3);
        QVERIFY(changes.count() >= 1);
        flushEvents();
        QCOMPARE(shown(f), QStringLiteral("section:3"));
        QVERIFY(items[3]->isSelected());
        QVERIFY(!items[0]->isSelected());

        QTest::mouseClick(f.desktop()->topBar()->findChild<SearchBox *>(), Qt::LeftButton);
        QCOMPARE(f.state->section(), 2);
        QTest::mouseClick(f.desktop()->topBar()->findChild<AvatarButton *>(), Qt::LeftButton);
        QCOMPARE(f.state->section(), 4);

        // A change made elsewhere shows at once; out-of-range sections show home.
        f.state->setSection(1);
        flushEvents();
        QCOMPARE(shown(f), QStringLiteral("section:1"));
        f.state->setSection(9);
        flushEvents();
        QCOMPARE(shown(f), QStringLiteral("section:0"));

        f.resize(600);
        QTest::mouseClick(f.mobile()->navigation()->items()[4], Qt::LeftButton);
        QCOMPARE(f.state->section(), 4);
        flushEvents();
        QCOMPARE(shown(f), QStringLiteral("section:4"));
        QVERIFY(f.mobile()->navigation()->items()[4]->isSelected());
    }

    // A notification that changes nothing the content area shows keeps its screen (and its view state).
    void unrelatedChangesKeepTheScreen() {
        ShellFixture f(1280);
        QPointer<QWidget> screen = f.desktop()->content();
        f.state->toggleBookmark(QStringLiteral("guilin"));
        f.state->setNotifications(false);
        flushEvents();
        QCOMPARE(f.desktop()->content(), screen.data());
        f.state->goHome(); // same section, no tab: still the same screen
        flushEvents();
        QCOMPARE(f.desktop()->content(), screen.data());
    }

    void sidebarAndTabStripHighlights() {
        ShellFixture f(1280);
        f.state->openArticle(f.story("global-governance"), true);
        f.state->selectCategory(NewsCategory::Business);
        f.state->setSection(1);
        flushEvents();
        Sidebar *sidebar = f.desktop()->sidebar();
        const auto businessRow = [&] {
            for (SidebarChannel *row : sidebar->channelRows()) {
                if (row->category() == NewsCategory::Business) {
                    return row;
                }
            }
            return static_cast<SidebarChannel *>(nullptr);
        };
        QVERIFY(sidebar->sectionItems()[1]->isSelected());
        QVERIFY(businessRow()->isSelected());
        QVERIFY(f.desktop()->tabStrip()->homeChip()->isActive());

        f.state->activateTab(QStringLiteral("global-governance"));
        flushEvents();
        for (SidebarItem *item : sidebar->sectionItems()) {
            QVERIFY(!item->isSelected());
        }
        QVERIFY(businessRow()->isSelected());
        QVERIFY(!f.desktop()->tabStrip()->homeChip()->isActive());
        QVERIFY(f.desktop()->tabStrip()->tabChips().first()->isActive());

        // A channel row selects its category and the channels section.
        f.state->goHome();
        QTest::mouseClick(businessRow(), Qt::LeftButton);
        QCOMPARE(f.state->section(), 1);
        QCOMPARE(f.state->category(), NewsCategory::Business);
    }

    void railFollowsSectionAndTab() {
        ShellFixture f(1440);
        QVERIFY(visible(f.desktop()->rightRail()));
        QCOMPARE(f.desktop()->rightRail()->trendingIds().size(), 5);
        f.state->setSection(1);
        flushEvents();
        QVERIFY(!visible(f.desktop()->rightRail()));
        f.state->openArticle(f.story("guilin"), true);
        flushEvents();
        QVERIFY(visible(f.desktop()->rightRail()));
    }

    // The rail's advertisement is the sidebar card of slot 0 for the language; a tap opens its details,
    // and a change of language brings that language's creative.
    void railAdvertisementOpensItsDetails() {
        ShellFixture f(1440);
        auto *ad = f.desktop()->rightRail()->findChild<SidebarAd *>();
        QVERIFY(visible(ad));
        QCOMPARE(ad->creative().id, QStringLiteral("ad-kelvarin-en"));
        QCOMPARE(ad->height(), SidebarAd::kHeight);
        QTest::mouseClick(ad, Qt::LeftButton, Qt::NoModifier, ad->rect().center());
        flushEvents();
        QCOMPARE(f.overlays->openCount(), 1);
        auto *details = f.overlays->findChild<AdDetails *>();
        QVERIFY(details);
        QCOMPARE(details->texts().at(1), ad->creative().headline);
        QTest::mouseClick(details->closeButton(), Qt::LeftButton);
        flushEvents();
        QCOMPARE(f.overlays->openCount(), 0);
        QVERIFY(f.fakes.urlOpener->opened.isEmpty());

        f.state->setLanguage(AppLanguage::Chinese);
        QTRY_VERIFY(!f.state->contentLoading());
        flushEvents();
        auto *chinese = f.desktop()->rightRail()->findChild<SidebarAd *>();
        QVERIFY(visible(chinese));
        QCOMPARE(chinese->creative().id, QStringLiteral("ad-kelvarin-zh-CN"));
    }

    // Tabs survive the layout: opened at 900 (no strip), listed once wide; the close button of the last
    // tab hides the strip; a long title is cut.
    void tabsAcrossLayouts() {
        ShellFixture f(900);
        f.state->openArticle(f.story("global-governance"));
        flushEvents();
        QCOMPARE(shown(f), QStringLiteral("article:global-governance"));
        auto *reading = qobject_cast<ArticleScreen *>(f.desktop()->content());
        QVERIFY(reading && reading->hasBackButton());
        reading->goBack();
        flushEvents();
        QCOMPARE(shown(f), QStringLiteral("section:0"));
        QCOMPARE(f.state->openTabIds(), QStringList{QStringLiteral("global-governance")});

        f.resize(1440);
        ReaderTabStrip *strip = f.desktop()->tabStrip();
        QVERIFY(visible(strip));
        QCOMPARE(strip->tabChips().size(), 1);
        TabChip *chip = strip->tabChips().first();
        QVERIFY(chip->width() <= TabChip::kMaxWidth);
        f.state->activateTab(QStringLiteral("global-governance"));
        flushEvents();
        // Wide: the reading view has no back button (the strip takes its place).
        QVERIFY(!qobject_cast<ArticleScreen *>(f.desktop()->content())->hasBackButton());
        QTest::mouseClick(chip->closeButton(), Qt::LeftButton);
        flushEvents();
        QVERIFY(f.state->openTabIds().isEmpty());
        QVERIFY(!visible(strip));
        QCOMPARE(shown(f), QStringLiteral("section:0"));
    }

    // Search, channels and saved come back to the reader's place after another section and after a
    // story was read and closed, although the desktop shell makes their screens anew each time.
    void sectionsKeepTheirPlaces_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("width");
        QTest::newRow("channels") << 1 << 1280;
        QTest::newRow("search") << 2 << 1280;
        QTest::newRow("saved") << 3 << 1280;
        QTest::newRow("channels, narrow desktop") << 1 << 1000;
        QTest::newRow("search, narrow desktop") << 2 << 1000;
    }

    void sectionsKeepTheirPlaces() {
        QFETCH(int, section);
        QFETCH(int, width);
        ShellFixture f(width);
        for (const QString id : {"global-governance", "ai-future", "guilin", "climate-summit"}) {
            f.state->toggleBookmark(id); // something to scroll on the saved screen
        }
        f.window.resize(width, 420);
        f.state->setSection(section);
        flushEvents();
        const auto bar = [&f] {
            QWidget *content = f.desktop()->content();
            for (QAbstractScrollArea *area : content->findChildren<QAbstractScrollArea *>()) {
                if (area->parentWidget() == content || area->parentWidget()->parentWidget() == content) {
                    return area->verticalScrollBar();
                }
            }
            return static_cast<QScrollBar *>(nullptr);
        };
        QVERIFY(bar() && bar()->maximum() > 120);
        bar()->setValue(120);

        f.state->setSection(0);
        flushEvents();
        f.state->setSection(section);
        flushEvents();
        QCOMPARE(shown(f), QStringLiteral("section:%1").arg(section));
        QCOMPARE(bar()->value(), 120);

        f.state->openArticle(f.story("ai-future"), true);
        flushEvents();
        QCOMPARE(shown(f), QStringLiteral("article:ai-future"));
        f.state->closeTab(QStringLiteral("ai-future"));
        flushEvents();
        QCOMPARE(shown(f), QStringLiteral("section:%1").arg(section));
        QCOMPARE(bar()->value(), 120);
    }

    // Crossing the wide width keeps the reading view and its place; only its back button comes and goes.
    void readingViewKeepsItsPlaceAcrossTheWideWidth() {
        ShellFixture f(1280);
        f.state->openArticle(f.story("global-governance"), true);
        flushEvents();
        QPointer<ArticleScreen> reading = qobject_cast<ArticleScreen *>(f.desktop()->content());
        QVERIFY(reading && !reading->hasBackButton());
        QScrollBar *bar = reading->scrollArea()->verticalScrollBar();
        QVERIFY(bar->maximum() > 300);
        bar->setValue(300);

        f.resize(1000);
        QCOMPARE(f.desktop()->content(), reading.data());
        QVERIFY(reading->hasBackButton());
        QCOMPARE(bar->value(), 300);
        reading->goBack();
        flushEvents();
        QCOMPARE(shown(f), QStringLiteral("section:0"));

        f.state->activateTab(QStringLiteral("global-governance"));
        flushEvents();
        reading = qobject_cast<ArticleScreen *>(f.desktop()->content());
        f.resize(1280);
        QCOMPARE(f.desktop()->content(), reading.data());
        QVERIFY(!reading->hasBackButton());
    }

    void longTabTitleIsCut() {
        ShellFixture f(1440);
        f.state->openArticle(f.story("guilin"), true); // "Between mountains and water, meet a better self"
        f.state->openArticle(f.story("ai-future"), true);
        flushEvents();
        TabChip *chip = f.desktop()->tabStrip()->tabChips().first();
        QCOMPARE(chip->width(), TabChip::kMaxWidth);
        QVERIFY(chip->isLabelElided());
    }

    // A story title is remote text: its tab's tooltip shows the markup as text and loads nothing.
    void tabTooltipIsPlainText_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("picture markup") << QStringLiteral("<img src=\"file:///etc/passwd\"> leak");
        QTest::newRow("bold markup") << QStringLiteral("<b>Loud</b> & clear");
        QTest::newRow("ordinary title") << QStringLiteral("Rain in the hills");
    }

    void tabTooltipIsPlainText() {
        QFETCH(QString, title);
        ShellFixture f(1440);
        TabChip chip(&f.context, QStringLiteral("x"), {}, {});
        chip.setLabel(title);
        const QString tip = chip.toolTip();
        QTextDocument shown;
        if (Qt::mightBeRichText(tip)) {
            shown.setHtml(tip);
        } else {
            shown.setPlainText(tip);
        }
        QCOMPARE(shown.toPlainText(), title);
        QVERIFY(!shown.toHtml().contains(QStringLiteral("<img")));
    }

    // An active id whose story is no longer in the repository shows the section's screen.
    void activeTabWithoutStory() {
        ShellFixture f(1280);
        f.state->activateTab(QStringLiteral("no-such-story"));
        flushEvents();
        QCOMPARE(shown(f), QStringLiteral("section:0"));
        f.resize(600);
        QCOMPARE(shown(f), QStringLiteral("section:0"));
        QVERIFY(visible(f.mobile()->navigation()));
    }

    // Narrowed below 760 with a tab active: the story alone, no bar; back shows the home section.
    void narrowingWithAnActiveTab() {
        ShellFixture f(1280);
        f.state->setSection(3);
        f.state->openArticle(f.story("ai-future"), true);
        f.resize(700);
        QCOMPARE(shown(f), QStringLiteral("article:ai-future"));
        QVERIFY(!visible(f.mobile()->navigation()));
        auto *reading = qobject_cast<ArticleScreen *>(f.mobile()->readingView());
        QVERIFY(reading && reading->hasBackButton());
        reading->goBack();
        flushEvents();
        QCOMPARE(f.state->section(), 0);
        QCOMPARE(shown(f), QStringLiteral("section:0"));
        QVERIFY(visible(f.mobile()->navigation()));
    }

    // The mobile stack keeps every section's screen once made: going back finds the same widget.
    void mobileSectionsKeepTheirScreens() {
        ShellFixture f(390);
        QPointer<QWidget> home = f.mobile()->currentScreen();
        f.state->setSection(2);
        flushEvents();
        QVERIFY(home && !home->isVisible());
        f.state->setSection(0);
        flushEvents();
        QCOMPARE(f.mobile()->currentScreen(), home.data());
        QVERIFY(home->isVisible());
    }
};

QTEST_MAIN(MainShellTest)
#include "main_shell_test.moc"
