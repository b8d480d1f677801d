#include "core/theme/app_colors.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/accent_button.h"
#include "ui/widgets/blocks/category_color.h"
#include "ui/widgets/blocks/empty_state.h"
#include "ui/widgets/blocks/language_flag.h"
#include "ui/widgets/blocks/soft_icon_button.h"
#include "ui/widgets/blocks/tag_pill.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;

namespace {

// The widget drawn over a known background, as the screen would show it.
QImage rendered(QWidget *widget, const QColor &background = Qt::magenta) {
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

class BuildingBlocksTest : public QObject {
    Q_OBJECT

    UiContext _context{AppTheme::light(), AppLanguage::English};

private slots:
    void init() { _context.setAnimationsEnabled(false); }

    void categoryColors() {
        QSet<QRgb> seen;
        for (const NewsCategory category : NewsCategory::values()) {
            const QColor color = categoryColor(category);
            QCOMPARE(color.alpha(), 255);
            seen.insert(color.rgba());
        }
        QCOMPARE(seen.size(), NewsCategory::values().size());
        QCOMPARE(categoryColor(NewsCategory::Top), QColor::fromRgba(brand::accent));
        QCOMPARE(categoryColor(NewsCategory::Video).rgba(), 0xFFD9455Fu);
    }

    // Every interface language has its flag packaged; Uyghur shows China's.
    void everyLanguageHasItsFlag() {
        for (const AppLanguage language : AppLanguage::values()) {
            QVERIFY2(!LanguageFlag::picture(language).isNull(), qPrintable(flagResource(language)));
        }
        QCOMPARE(flagResource(AppLanguage::Uyghur), QStringLiteral(":/flags/cn.png"));
        QCOMPARE(LanguageFlag::picture(AppLanguage::Uyghur).cacheKey(), LanguageFlag::picture(AppLanguage::Chinese).cacheKey());
        // A flag drawn 28 pixels wide keeps a small picture, not the packaged 240 × 160 one.
        const QPixmap small = LanguageFlag::picture(AppLanguage::German, QSize(28, 20));
        QVERIFY(!small.isNull() && small.width() >= 28 && small.width() <= 128);
        QCOMPARE(LanguageFlag::picture(AppLanguage::German).size(), QSize(240, 160));
    }

    // Without its picture the flag shows the short label on an accent tint, inside the box.
    void flagWithoutPictureShowsTheLabel() {
        QImage image(QSize(60, 50), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        LanguageFlag::paint(&painter, QRectF(5, 5, 50, 40), _context, QPixmap(), QStringLiteral("UG"));
        painter.end();
        int accentPixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                accentPixels += pixel.blue() > 200 && pixel.red() < 90 ? 1 : 0;
            }
        }
        QVERIFY(accentPixels > 10); // the letters
        QCOMPARE(image.pixelColor(30, 2), QColor(Qt::white)); // the box is 50 × 34, centred
    }

    void emptyStateAction_data() {
        QTest::addColumn<bool>("withCallback");
        QTest::newRow("label and callback") << true;
        QTest::newRow("label without callback: disabled") << false;
    }

    void emptyStateAction() {
        QFETCH(bool, withCallback);
        int runs = 0;
        EmptyState empty(&_context, QStringLiteral("bookmark_border"), QStringLiteral("Nothing saved yet"),
                         QStringLiteral("Stories you save show here."), QStringLiteral("Browse stories"),
                         withCallback ? std::function<void()>([&runs] { ++runs; }) : std::function<void()>());
        empty.resize(400, 500);
        empty.show();
        QVERIFY(QTest::qWaitForWindowExposed(&empty));
        AccentButton *button = empty.actionButton();
        QVERIFY(button);
        QCOMPARE(button->isEnabled(), withCallback);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(runs, withCallback ? 1 : 0);

        EmptyState bare(&_context, QStringLiteral("search_off"), QStringLiteral("No results"));
        QVERIFY(!bare.actionButton());
    }

    // A pill without a callback ignores taps and takes no focus; with one, a tap inside runs it once,
    // and the ink of a press never leaves the rounded shape.
    void tagPillTaps() {
        int taps = 0;
        TagPill inert(&_context, {QStringLiteral("World"), categoryColor(NewsCategory::World), true});
        inert.resize(inert.sizeHint());
        QTest::mouseClick(&inert, Qt::LeftButton);
        QCOMPARE(inert.focusPolicy(), Qt::NoFocus);

        TagPill pill(&_context, {QStringLiteral("World"), categoryColor(NewsCategory::World), false, QStringLiteral("public")},
                     [&taps] { ++taps; });
        pill.resize(pill.sizeHint());
        pill.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pill));
        const QImage before = rendered(&pill);
        QTest::mousePress(&pill, Qt::LeftButton, {}, pill.rect().center());
        const QImage pressed = rendered(&pill);
        QVERIFY(pressed != before);
        QCOMPARE(pressed.pixelColor(0, 0), QColor(Qt::magenta)); // outside the rounded corner
        QTest::mouseRelease(&pill, Qt::LeftButton, {}, pill.rect().center());
        QCOMPARE(taps, 1);
        QTest::keyClick(&pill, Qt::Key_Space);
        QCOMPARE(taps, 2);
    }

    void softIconButtonTaps() {
        int taps = 0;
        SoftIconButton button(&_context, QStringLiteral("share"), [&taps] { ++taps; }, 40, QStringLiteral("Share"));
        button.resize(button.sizeHint());
        QCOMPARE(button.toolTip(), QStringLiteral("Share"));
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 1);
        // A press that ends outside the disc is no tap.
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(taps, 1);
    }
};

QTEST_MAIN(BuildingBlocksTest)
#include "building_blocks_test.moc"
