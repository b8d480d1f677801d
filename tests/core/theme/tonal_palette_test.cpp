#include "core/theme/tonal_palette.h"

#include <QTest>

using namespace quorvane;

namespace {

qreal hueDistance(qreal a, qreal b) {
    const qreal d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

} // namespace

class TonalPaletteTest : public QObject {
    Q_OBJECT

private slots:
    // The tone of a palette colour is its lightness, whatever the hue, including palettes whose light
    // or dark tones cannot hold the asked chroma inside sRGB.
    void toneIsLightness_data() {
        QTest::addColumn<QColor>("source");
        QTest::newRow("brand blue") << QColor(0x1A, 0x5C, 0xFF);
        QTest::newRow("error red") << QColor(0xE5, 0x48, 0x4D);
        QTest::newRow("saturated yellow") << QColor(0xFF, 0xEE, 0x00);
        QTest::newRow("pure blue") << QColor(0x00, 0x00, 0xFF);
        QTest::newRow("grey") << QColor(0x77, 0x77, 0x77);
    }

    void toneIsLightness() {
        QFETCH(QColor, source);
        const TonalPalette palette = TonalPalette::of(source);
        for (const int tone : {0, 4, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95, 98, 100}) {
            const QColor color = palette.tone(tone);
            // 8-bit rounding moves L* by well under one.
            QVERIFY2(qAbs(toneHueChroma(color).tone - tone) < 0.75, qPrintable(QStringLiteral("tone %1 gave %2").arg(tone).arg(color.name())));
            QCOMPARE(color.alpha(), 255);
        }
        QCOMPARE(palette.tone(0), QColor(Qt::black));
        QCOMPARE(palette.tone(100), QColor(Qt::white));
        QCOMPARE(palette.tone(-5), QColor(Qt::black));
        QCOMPARE(palette.tone(140), QColor(Qt::white));
    }

    // Mid tones keep the palette's hue (blues do not drift to purple as they lighten).
    void midTonesKeepTheHue() {
        const QColor seed(0x1A, 0x5C, 0xFF);
        const ToneHueChroma source = toneHueChroma(seed);
        const TonalPalette palette(source.hue, 0.12);
        for (const int tone : {20, 40, 60, 80, 90}) {
            const qreal hue = toneHueChroma(palette.tone(tone)).hue;
            QVERIFY2(hueDistance(hue, source.hue) < 4, qPrintable(QStringLiteral("tone %1 hue %2 vs %3").arg(tone).arg(hue).arg(source.hue)));
        }
    }

    // A palette through a colour reproduces the colour at the colour's own tone.
    void paletteOfAColourPassesThroughIt() {
        for (const QColor color : {QColor(0x1A, 0x5C, 0xFF), QColor(0xE5, 0x48, 0x4D), QColor(0x0E, 0x9F, 0x6E)}) {
            const QColor back = TonalPalette::of(color).tone(toneHueChroma(color).tone);
            QVERIFY2(qAbs(back.red() - color.red()) <= 2 && qAbs(back.green() - color.green()) <= 2 && qAbs(back.blue() - color.blue()) <= 2,
                     qPrintable(color.name() + " gave " + back.name()));
        }
    }
};

QTEST_APPLESS_MAIN(TonalPaletteTest)
#include "tonal_palette_test.moc"
