#include "screen_fixture.h"

#include "ui/images/news_image.h"
#include "ui/widgets/ads/ad_card.h"
#include "ui/widgets/ads/ad_details.h"
#include "ui/widgets/ads/ad_painting.h"
#include "ui/widgets/ads/sidebar_ad.h"
#include "ui/overlays/modal_layer.h"

#include "core/async/detach.h"

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::ScreenFixture;

namespace {

AdCreative creative(QString headline = "Hear every detail", QString image = "headphones.jpg") {
    return AdCreative{.id = "ad-test", .advertiser = "Sonora", .headline = std::move(headline),
                      .body = "Studio-grade headphones, tuned for long reads and quiet mornings.",
                      .imageAsset = std::move(image), .callToAction = "Listen now", .link = "https://example.com/audio",
                      .language = "en"};
}

} // namespace

class AdCardsTest : public QObject {
    Q_OBJECT

private slots:
    // Picture loads still queued hold their loader; let them end before the next test.
    void cleanup() {
        for (int i = 0; i < 50; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    void pictureRatio_data() {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("pictureHeight");
        QTest::newRow("compact 16:9") << true << 225;
        QTest::newRow("full 16:7") << false << 175;
    }
    void pictureRatio() {
        QFETCH(bool, compact);
        QFETCH(int, pictureHeight);
        ScreenFixture fx;
        auto *card = new AdCard(&fx.context, fx.services().images, {});
        card->setCompact(compact);
        card->setCreative(creative());
        fx.show(card, {400, 600});
        card->setFixedWidth(400);
        QCoreApplication::processEvents();
        QCOMPARE(card->pictureRect().height(), pictureHeight);
        QCOMPARE(card->picture()->geometry(), card->pictureRect());
    }

    void longTextsAreCut() {
        ScreenFixture fx;
        auto *card = new AdCard(&fx.context, fx.services().images, {});
        card->setCreative(creative(QString("A very long headline that keeps going ").repeated(6)));
        fx.show(card, {360, 600});
        QCOMPARE(card->headlineLayout().lineCount(), 2);
        QVERIFY(card->headlineLayout().isElided());
        QCOMPARE(card->bodyLayout().lineCount(), 1);
        QVERIFY(card->bodyLayout().isElided());
    }

    void missingPictureShowsThePlaceholderInTheSameBox() {
        ScreenFixture fx;
        auto *card = new AdCard(&fx.context, fx.services().images, {});
        card->setCreative(creative());
        fx.show(card, {400, 600});
        const int height = card->heightForWidth(400);
        card->setCreative(creative("Hear every detail", "no-such-picture.jpg"));
        QTRY_VERIFY(!card->picture()->isLoading());
        QCOMPARE(card->picture()->shownSource(), std::optional(NewsPicture::Source::Placeholder));
        QCOMPARE(card->heightForWidth(400), height);
    }

    void badgeReadsTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("badge");
        QTest::newRow("en") << "en" << "AD";
        QTest::newRow("zh-CN") << "zh-CN" << "广告";
        QTest::newRow("ar") << "ar" << "إعلان";
    }
    void badgeReadsTheInterfaceLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, badge);
        UiContext context(AppTheme::light(), AppLanguage::fromCode(QStringView(language)));
        QCOMPARE(adBadgeText(context), badge);
    }

    void cardsTapThroughTheirCallback() {
        ScreenFixture fx;
        int taps = 0;
        auto *card = new AdCard(&fx.context, fx.services().images, [&taps] { ++taps; });
        card->setCreative(creative());
        auto *side = new SidebarAd(&fx.context, fx.services().images, [&taps] { taps += 10; });
        side->setCreative(creative());
        fx.show(card, {400, 800});
        fx.window.layout()->addWidget(side);
        QCoreApplication::processEvents();
        QCOMPARE(side->height(), SidebarAd::kHeight);
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        QTest::mouseClick(side, Qt::LeftButton, {}, side->rect().center());
        QCOMPARE(taps, 11);
    }

    // Every way out of the details only closes them: the advertiser's address is never opened.
    void detailsDialogOnlyCloses_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("close button") << "close";
        QTest::newRow("call to action") << "action";
        QTest::newRow("tap outside") << "outside";
    }
    void detailsDialogOnlyCloses() {
        QFETCH(QString, way);
        ScreenFixture fx;
        auto *page = new QWidget;
        fx.show(page, {1280, 900});
        bool ended = false;
        detach([](QWidget *from, UiContext *context, ImageLoader images, bool *done) -> QCoro::Task<> {
            co_await showAdDetails(from, context, std::move(images), creative());
            *done = true;
        }(page, &fx.context, fx.services().images, &ended), "test");
        QCOMPARE(fx.overlays->openCount(), 1);
        auto *details = fx.overlays->findChild<AdDetails *>();
        QVERIFY(details);
        QVERIFY(details->width() <= AdDetails::kMaxWidth);
        QCOMPARE(details->texts(), (QStringList{"SONORA", "Hear every detail", creative().body,
                                                "This is a sample advertisement from the demo edition."}));
        if (way == "close") {
            QTest::mouseClick(details->closeButton(), Qt::LeftButton);
        } else if (way == "action") {
            QTest::mouseClick(details->actionButton(), Qt::LeftButton);
        } else {
            QTest::mouseClick(fx.overlays->findChild<ModalLayer *>(), Qt::LeftButton, {}, QPoint(5, 5));
        }
        QCOMPARE(fx.overlays->openCount(), 0);
        QTRY_VERIFY(ended);
        QVERIFY(fx.fakes.urlOpener->opened.isEmpty());
    }
};

QTEST_MAIN(AdCardsTest)
#include "ad_cards_test.moc"
