/*
 * Checks the read-aloud formatting functions by calling them directly with plain values: speed
 * labels and steps, the status line, waveform bars, the speed slider's range and the synthesis
 * report. A table-driven test has a _data slot that fills named columns, and the slot without that
 * suffix fetches them row by row and compares. No widget, controller or audio player takes part,
 * and the tests share no state. Expected texts that depend on the language are completed from the
 * same L10n object the function receives.
 */
#include "core/l10n/l10n.h"
#include "ui/widgets/read_aloud/read_aloud_format.h"

#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;

// Qt Test pairs a slot with its _data table by name alone, so both must be renamed together. The
// values streamed into a row must match the declared columns in order and type.
class ReadAloudFormatTest : public QObject {
    Q_OBJECT

private slots:
    void speedPill_data() {
        QTest::addColumn<double>("speed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("next");
        QTest::newRow("0.75") << 0.75 << "0.75x" << 1.0;
        QTest::newRow("1.0") << 1.0 << "1.0x" << 1.25;
        QTest::newRow("1.25") << 1.25 << "1.25x" << 1.5;
        // In this table whole speeds get one decimal and the others two, whereas shortLabels
        // expects 1.5x for the same speed.
        QTest::newRow("1.5 keeps two decimals") << 1.5 << "1.50x" << 1.75;
        // A further quarter would give 2.0, but the pill wraps before it. A speed of 2.0 set by
        // other means wraps as well.
        QTest::newRow("1.75 wraps") << 1.75 << "1.75x" << 0.75;
        QTest::newRow("2.0 wraps") << 2.0 << "2.0x" << 0.75;
        // A speed off the quarter grid is not snapped first: 1.3 + 0.25 gives 1.55.
        QTest::newRow("1.3 set elsewhere") << 1.3 << "1.30x" << 1.55;
    }
    void speedPill() {
        QFETCH(double, speed);
        QFETCH(QString, label);
        QFETCH(double, next);
        QCOMPARE(speedPillLabel(speed), label);
        // QCOMPARE compares doubles with a tolerance, so the sum need not equal the literal to the
        // last bit.
        QCOMPARE(nextPillSpeed(speed), next);
    }

    void shortLabels_data() {
        QTest::addColumn<double>("speed");
        QTest::addColumn<QString>("label");
        QTest::newRow("0.75") << 0.75 << "0.75x";
        QTest::newRow("1") << 1.0 << "1.0x";
        QTest::newRow("1.5") << 1.5 << "1.5x";
        QTest::newRow("2") << 2.0 << "2.0x";
        QTest::newRow("1.3") << 1.3 << "1.3x";
    }
    void shortLabels() {
        QFETCH(double, speed);
        QFETCH(QString, label);
        QCOMPARE(shortSpeedLabel(speed), label);
    }

    // The status line, by the controller's state, in order of precedence.
    void status_data() {
        QTest::addColumn<bool>("preparing");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mark");
        QTest::addColumn<bool>("warning");
        // The mark column is an int, so the enum is cast here and the result's mark is cast again
        // in status().
        const auto mark = [](ReadAloudStatus::Mark m) { return int(m); };
        QTest::newRow("preparing wins over an error") << true << "boom" << false << "Synthesizing…"
                                                      << mark(ReadAloudStatus::Mark::Spinner) << false;
        QTest::newRow("error") << false << "boom" << false << "boom" << mark(ReadAloudStatus::Mark::Error) << true;
        QTest::newRow("playing") << false << "" << true << "Emma · 0:07" << mark(ReadAloudStatus::Mark::Equalizer) << false;
        QTest::newRow("idle") << false << "" << false << "Emma · Read aloud" << mark(ReadAloudStatus::Mark::Headphones)
                              << false;
    }
    void status() {
        QFETCH(bool, preparing);
        QFETCH(QString, error);
        QFETCH(bool, playing);
        const L10n l10n(AppLanguage::English);
        // An empty error column means no failure, which the function takes as nullopt rather than
        // as an empty text.
        const std::optional<QString> failure = error.isEmpty() ? std::nullopt : std::optional<QString>(error);
        const ReadAloudStatus status = readAloudStatus(preparing, failure, playing, QStringLiteral("Emma"),
                                                       QStringLiteral("0:07"), l10n);
        QFETCH(QString, text);
        QFETCH(int, mark);
        QFETCH(bool, warning);
        // The English tables' texts for the two keys.
        text.replace(QStringLiteral("Synthesizing…"), l10n.t(QStringLiteral("synthesizing")));
        // Taking the phrases from the tables lets their wording change without breaking the rows;
        // a text without them, such as boom, stays as written.
        text.replace(QStringLiteral("Read aloud"), l10n.t(QStringLiteral("readAloud")));
        QCOMPARE(status.text, text);
        QCOMPARE(int(status.mark), mark);
        QCOMPARE(status.warning, warning);
    }

    void playedBars_data() {
        QTest::addColumn<double>("progress");
        QTest::addColumn<int>("played");
        // The counts follow floor(progress * 52) + 1, held between 0 and 52. Half gives 26 + 1 =
        // 27; the end would give 53 and is held to 52; -0.1 gives -5 and is held to 0. NaN has no
        // position and must count as 0.
        QTest::newRow("start: the first bar") << 0.0 << 1;
        QTest::newRow("just before the second") << 1.0 / 52 - 1e-6 << 1;
        QTest::newRow("at the second") << 1.0 / 52 << 2;
        QTest::newRow("half") << 0.5 << 27;
        QTest::newRow("end: all") << 1.0 << 52;
        QTest::newRow("negative") << -0.1 << 0;
        QTest::newRow("nan") << qQNaN() << 0;
    }
    void playedBars() {
        QFETCH(double, progress);
        QFETCH(int, played);
        QCOMPARE(playedBarCount(progress), played);
    }

    void barHeightsStayWithinTenToFiftyTwo() {
        // Both start outside the permitted range on the far side, so the first bar replaces them.
        double lowest = 100;
        double highest = 0;
        for (int i = 0; i < kWaveformBars; ++i) {
            lowest = std::min(lowest, waveformBarHeight(i));
            highest = std::max(highest, waveformBarHeight(i));
        }
        QVERIFY(lowest >= 10);
        QVERIFY(highest <= 52);
        QVERIFY(highest - lowest > 25); // a waveform, not a flat line
        // Pins one exact height, 24.7: the floor of 10 plus a share of the 42 that lead up to 52.
        QCOMPARE(waveformBarHeight(0), 10 + 42 * 0.5 * 0.7 * 1.0);
    }

    void speedSlider_data() {
        QTest::addColumn<double>("catalogMin");
        QTest::addColumn<double>("catalogMax");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("divisions");
        // NaN stands for a missing catalog value. The default range spans 1.25, which makes five
        // steps of 0.25.
        QTest::newRow("no catalog") << qQNaN() << qQNaN() << 0.75 << 2.0 << 5;
        QTest::newRow("0.5 to 3.0") << 0.5 << 3.0 << 0.5 << 3.0 << 10;
        // A slider needs a range above zero, so when the maximum does not exceed the minimum it
        // becomes the minimum plus 0.25.
        QTest::newRow("equal ends get one step") << 1.0 << 1.0 << 1.0 << 1.25 << 1;
        QTest::newRow("reversed ends get one step") << 2.0 << 1.0 << 2.0 << 2.25 << 1;
        // The ends are kept although 0.1 is less than one step; the division count must still be
        // 1, not 0.
        QTest::newRow("a range under a quarter") << 1.0 << 1.1 << 1.0 << 1.1 << 1;
    }
    void speedSlider() {
        QFETCH(double, catalogMin);
        QFETCH(double, catalogMax);
        // Testing one end is enough, because the row without a catalog has NaN in both columns.
        const SpeedRange range = std::isnan(catalogMin) ? speedSliderRange(std::nullopt, std::nullopt)
                                                        : speedSliderRange(catalogMin, catalogMax);
        QTEST(range.minimum, "minimum");
        QTEST(range.maximum, "maximum");
        QTEST(speedSliderDivisions(range), "divisions");
    }

    void quarterSteps_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("applied");
        QTest::newRow("1.3") << 1.3 << 1.25;
        // 1.37 is 5.48 quarters and goes to 5, while 1.4 is 5.6 quarters and goes to 6.
        QTest::newRow("1.37 rounds down") << 1.37 << 1.25;
        QTest::newRow("1.4 rounds up") << 1.4 << 1.5;
        // 1.125 is exactly 4.5 quarters; rounding halves to even would give 1.0 instead.
        QTest::newRow("half a step goes up") << 1.125 << 1.25;
        QTest::newRow("2.9") << 2.9 << 3.0;
        QTest::newRow("exact") << 0.75 << 0.75;
    }
    void quarterSteps() {
        QFETCH(double, value);
        QTEST(quarterStep(value), "applied");
    }

    void testReport_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("cached");
        QTest::addColumn<QString>("size");
        // A KB is 1024 bytes here: 40960 / 1024 = 40.0, where 1000 would give 41.0. The qint64
        // casts match the column type, which a plain int literal would not.
        QTest::newRow("40 KB") << qint64(40960) << false << " · 40.0 KB";
        QTest::newRow("cached") << qint64(40960) << true << " · 40.0 KB · CACHED";
        QTest::newRow("small") << qint64(100) << false << " · 0.1 KB";
    }
    void testReport() {
        QFETCH(qint64, bytes);
        QFETCH(bool, cached);
        QFETCH(QString, size);
        const L10n l10n(AppLanguage::English);
        // CACHED is a placeholder for the localized word; rows without it are unchanged.
        size.replace(QStringLiteral("CACHED"), l10n.t(QStringLiteral("cached")));
        QCOMPARE(testSynthesisReport(l10n, bytes, cached), l10n.t(QStringLiteral("synthesisSuccess")) + size);
    }
};

// Runs on a core application without a GUI, so functions tested here must not create widgets.
QTEST_GUILESS_MAIN(ReadAloudFormatTest)
#include "read_aloud_format_test.moc"
