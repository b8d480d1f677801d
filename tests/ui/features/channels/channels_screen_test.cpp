#include "ui/controls/flat_text_button.h"
#include "ui/features/channels/channel_chip_strip.h"
#include "ui/features/channels/channel_heading.h"
#include "ui/features/channels/channels_header.h"
#include "ui/features/channels/channels_screen.h"
#include "ui/features/channels/sort_pill.h"
#include "ui/features/channels/sort_sheet.h"
#include "ui/lists/lazy_column.h"
#include "ui/overlays/overlay_host.h"
#include "ui/widgets/ads/ad_card.h"
#include "ui/widgets/ads/ad_details.h"
#include "ui/widgets/blocks/accent_button.h"
#include "ui/widgets/blocks/empty_state.h"
#include "ui/widgets/blocks/soft_icon_button.h"
#include "ui/widgets/cards/story_card.h"

#include "ui/widgets/cards/story_pictures.h"

#include "screen_fixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::ScreenFixture;

namespace {

void tap(QWidget *widget, QPoint at = {-1, -1}) {
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.x() < 0 ? widget->rect().center() : at);
}

QStringList ids(const QList<NewsArticle> &stories) {
    QStringList result;
    for (const NewsArticle &story : stories) {
        result.append(story.id());
    }
    return result;
}

// The cards of the grid's first row.
QList<StoryCard *> firstRowCards(const ChannelsScreen &screen) {
    QWidget *row = screen.grid()->itemWidget(0);
    return row ? row->findChildren<StoryCard *>(Qt::FindDirectChildrenOnly) : QList<StoryCard *>{};
}

struct ChannelsFixture : ScreenFixture {
    ChannelsScreen *screen = nullptr;

    explicit ChannelsFixture(int width = 1280, AppLanguage language = AppLanguage::English) : ScreenFixture(language) {
        screen = new ChannelsScreen(services());
        show(screen, {width, 1400});
    }

    // Replaces the stories with `count` world stories through a content refresh.
    void serveWorldStories(int count) {
        QJsonArray items;
        for (int i = 0; i < count; ++i) {
            const QDateTime published = fakes.clock->now().addSecs(-3600LL * (i + 1));
            items.append(QJsonObject{{"id", QStringLiteral("w%1").arg(i)},
                                     {"title", QStringLiteral("Title %1").arg(i)},
                                     {"summary", QStringLiteral("Summary %1").arg(i)},
                                     {"category", "world"},
                                     {"publishedAt", published.toUTC().toString(Qt::ISODateWithMs)},
                                     {"source", "Wire"}});
        }
        backEnd.on("GET", "/api/v1/feed", testing::FakeBackEnd::envelopeReply(QJsonObject{{"items", items}}));
        testing::runTask(state->refreshContent());
        QCoreApplication::processEvents();
    }
};

} // namespace

class ChannelsScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Pictures still loading when a test ends finish here, so their work is not left behind.
    void cleanup() { QTRY_COMPARE(StoryPictures::loadsInFlight(), 0); }

    // "top" has no channel: the screen shows world without storing it, until a chip is tapped.
    void topShowsWorld() {
        ChannelsFixture f;
        QCOMPARE(f.state->category(), NewsCategory(NewsCategory::Top));
        QCOMPARE(f.screen->chipStrip()->selected(), NewsCategory(NewsCategory::World));
        QCOMPARE(ids(f.screen->stories()),
                 ids(f.state->repository().feed(f.state->language(), {NewsCategory::World, false})));
        QCOMPARE(f.state->category(), NewsCategory(NewsCategory::Top));

        tap(f.screen->chipStrip()->chip(NewsCategory::World));
        QCOMPARE(f.state->category(), NewsCategory(NewsCategory::World));
        tap(f.screen->chipStrip()->chip(NewsCategory::Tech));
        QCOMPARE(f.state->category(), NewsCategory(NewsCategory::Tech));
        QCOMPARE(f.screen->chipStrip()->selected(), NewsCategory(NewsCategory::Tech));
        QCOMPARE(ids(f.screen->stories()), ids(f.state->repository().feed(f.state->language(), {NewsCategory::Tech, false})));
    }

    void layoutFollowsTheWindowWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rowHeight");
        QTest::newRow("759") << 759 << true << 2 << 360;
        QTest::newRow("760") << 760 << false << 2 << 470;
        QTest::newRow("1179") << 1179 << false << 2 << 470;
        QTest::newRow("1180") << 1180 << false << 3 << 470;
    }
    void layoutFollowsTheWindowWidth() {
        QFETCH(int, width);
        QFETCH(bool, mobile);
        QFETCH(int, columns);
        QFETCH(int, rowHeight);
        ChannelsFixture f(width);
        ChannelsHeader *header = f.screen->header();
        QCOMPARE(header->isMobile(), mobile);
        QCOMPARE(header->searchButton()->isVisible(), mobile);
        QCOMPARE(header->sortButton()->isVisible(), mobile);
        QCOMPARE(header->sortPill()->isVisible(), !mobile);
        QCOMPARE(f.screen->heading()->sortButton()->isVisible(), mobile);
        QCOMPARE(f.screen->columns(), columns);
        QCOMPARE(f.screen->rowHeight(), rowHeight);

        const QList<StoryCard *> cards = firstRowCards(*f.screen);
        QCOMPARE(cards.size(), std::min<qsizetype>(columns, f.screen->stories().size()));
        for (const StoryCard *card : cards) {
            QCOMPARE(card->height(), rowHeight);
            QCOMPARE(card->cardPainter().look().compact, mobile);
            QVERIFY(card->cardPainter().look().showSummary);
        }
    }

    void sortOrderFromThePillAndTheSheet() {
        ChannelsFixture wide(1280);
        tap(wide.screen->header()->sortPill(), wide.screen->header()->sortPill()->segmentRect(true).center());
        QVERIFY(wide.state->mostRead());
        QCOMPARE(ids(wide.screen->stories()),
                 ids(wide.state->repository().feed(wide.state->language(), {NewsCategory::World, true})));
        tap(wide.screen->header()->sortPill(), wide.screen->header()->sortPill()->segmentRect(false).center());
        QVERIFY(!wide.state->mostRead());

        ChannelsFixture phone(390);
        FlatTextButton *order = phone.screen->heading()->sortButton();
        QCOMPARE(order->label(), QStringLiteral("Latest"));
        tap(phone.screen->header()->sortButton());
        QCOMPARE(phone.overlays->openCount(), 1);
        auto *sheet = phone.window.findChild<SortSheet *>();
        QVERIFY(sheet);
        tap(sheet->row(true));
        QVERIFY(phone.state->mostRead());
        QTRY_COMPARE(phone.overlays->openCount(), 0);
        QCOMPARE(order->label(), QStringLiteral("Most read"));
    }

    // A channel without stories in the language: the empty state leads home.
    void emptyChannelLeadsHome() {
        ChannelsFixture f;
        f.state->setSection(1);
        f.state->selectCategory(NewsCategory::Opinion);
        QVERIFY(f.screen->stories().isEmpty());
        QVERIFY(!f.screen->grid()->isVisible());
        QVERIFY(f.screen->emptyState());
        QVERIFY(f.screen->emptyState()->isVisible());
        tap(f.screen->emptyState()->actionButton());
        QCOMPARE(f.state->section(), 0);
    }

    // After the grid, the advertisement of slot 2 for the language, once the channel has more than three
    // stories; a tap opens its details.
    void advertisementFollowsTheGrid_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("stories");
        QTest::addColumn<QString>("creative");
        QTest::newRow("en, three stories: none") << "en" << 3 << QString();
        QTest::newRow("en, four stories") << "en" << 4 << "ad-home";
        QTest::newRow("ar, four stories") << "ar" << 4 << "ad-kelvarin-ar";
    }
    void advertisementFollowsTheGrid() {
        QFETCH(QString, language);
        QFETCH(int, stories);
        QFETCH(QString, creative);
        ChannelsFixture f(1280, AppLanguage::fromCode(QStringView(language)));
        f.serveWorldStories(stories);
        QCOMPARE(f.screen->stories().size(), stories);
        AdCard *ad = f.screen->adCard();
        QCOMPARE(ad->isVisible(), !creative.isEmpty());
        if (creative.isEmpty()) {
            return;
        }
        QCOMPARE(ad->creative().id, creative);
        QVERIFY(ad->compact());
        QVERIFY(ad->mapTo(f.screen->grid()->parentWidget(), QPoint()).y() > f.screen->grid()->geometry().bottom());

        tap(ad);
        QCOMPARE(f.overlays->openCount(), 1);
        auto *details = f.overlays->findChild<AdDetails *>();
        QVERIFY(details);
        QCOMPARE(details->texts().at(1), ad->creative().headline);
        tap(details->actionButton());
        QCOMPARE(f.overlays->openCount(), 0);
        QVERIFY(f.fakes.urlOpener->opened.isEmpty());

        // An empty channel has neither grid nor advertisement.
        f.state->selectCategory(NewsCategory::Opinion);
        QVERIFY(f.screen->stories().isEmpty());
        QVERIFY(!ad->isVisible());
    }

    void cardsOpenTheirStory() {
        ChannelsFixture f;
        const QList<StoryCard *> cards = firstRowCards(*f.screen);
        QVERIFY(cards.size() >= 2);
        tap(cards.at(1));
        QCOMPARE(f.openedStories, QStringList{f.screen->stories().at(1).id()});
    }

    // Right to left, the strip and the grid start at the right edge.
    void mirroredInArabic() {
        ChannelsFixture f(1280, AppLanguage::Arabic);
        QWidget *world = f.screen->chipStrip()->chip(NewsCategory::World);
        QWidget *china = f.screen->chipStrip()->chip(NewsCategory::China);
        QVERIFY(world->mapTo(f.screen, QPoint()).x() > china->mapTo(f.screen, QPoint()).x());
        const QList<StoryCard *> cards = firstRowCards(*f.screen);
        QVERIFY(cards.size() >= 2);
        QCOMPARE(cards.at(0)->story().id(), f.screen->stories().at(0).id());
        QVERIFY(cards.at(0)->x() > cards.at(1)->x());
        QCOMPARE(cards.at(0)->geometry().right(), cards.at(0)->parentWidget()->width() - 1);
    }

    // A change that does not touch the channel's stories leaves the grid as built.
    void unrelatedChangesKeepTheGrid() {
        ChannelsFixture f;
        QPointer<QWidget> row = f.screen->grid()->itemWidget(0);
        QVERIFY(row);
        f.state->setSection(3);
        f.state->toggleBookmark(f.screen->stories().at(0).id());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.screen->grid()->itemWidget(0), row.data());
    }
};

QTEST_MAIN(ChannelsScreenTest)
#include "channels_screen_test.moc"
