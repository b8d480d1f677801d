/*
 * Turns the speech state and plain numbers into the texts and values that the read-aloud widgets
 * show. No function here keeps state, so a result depends on the arguments alone. The labels build
 * on each other: the voice label goes into the bar label, which the caller then passes to the
 * status line. For the speed slider, the range is settled first, then split into quarter steps,
 * and a chosen value is rounded to the same quarters.
 */
#include "ui/widgets/read_aloud/read_aloud_format.h"

#include "core/l10n/l10n.h"
#include "core/state/app_state.h"

#include <cmath>

namespace quorvane::ui {

namespace {

// The tolerance lets a value that is off by a tiny rounding error still count as whole.
bool isWhole(double value) { return std::abs(value - std::round(value)) < 1e-9; }

QString readAloudText(const L10n &l10n) { return l10n.t(QStringLiteral("readAloud")); }

} // namespace

QString speedPillLabel(double speed) {
    return QString::number(speed, 'f', isWhole(speed) ? 1 : 2) + u'x';
}

// 1.5 gives 1.75 and 1.75 gives 0.75, so stepping in quarters from 0.75 never reaches 2.0.
double nextPillSpeed(double speed) { return speed >= 1.75 ? 0.75 : speed + 0.25; }

QString shortSpeedLabel(double speed) {
    if (isWhole(speed)) {
        return QString::number(speed, 'f', 1) + u'x';
    }
    // The 'g' format drops trailing zeros, which is why whole numbers are handled above: 1.0 would
    // otherwise become "1x".
    return QString::number(speed, 'g', 6) + u'x';
}

QString readAloudVoiceLabel(const AppState &state, const L10n &l10n) {
    const std::optional<TtsVoice> voice = state.currentTtsVoice();
    return voice ? voice->label : readAloudText(l10n);
}

QString readAloudBarLabel(const AppState &state, const L10n &l10n) {
    const QString voice = readAloudVoiceLabel(state, l10n);
    const std::optional<TtsDialect> dialect = state.currentTtsDialect();
    if (dialect && !dialect->style.isEmpty()) {
        return dialect->label + QStringLiteral(" · ") + voice;
    }
    return voice;
}

ReadAloudStatus readAloudStatus(bool preparing, const std::optional<QString> &error, bool playing,
                                const QString &barLabel, const QString &elapsed, const L10n &l10n) {
    // The order is the priority: preparing hides an old error, and an error hides playing.
    if (preparing) {
        return {l10n.t(QStringLiteral("synthesizing")), ReadAloudStatus::Mark::Spinner, false};
    }
    if (error) {
        return {*error, ReadAloudStatus::Mark::Error, true};
    }
    if (playing) {
        return {barLabel + QStringLiteral(" · ") + elapsed, ReadAloudStatus::Mark::Equalizer, false};
    }
    return {barLabel + QStringLiteral(" · ") + readAloudText(l10n), ReadAloudStatus::Mark::Headphones, false};
}

double waveformBarHeight(int index) {
    const double i = index;
    // The three factors stay within 0..1, 0.4..1 and 0.6..1, which keeps the height within 10..52.
    // Bar 0 gives 10 + 42 * 0.5 * 0.7 * 1 = 24.7.
    return 10 + 42 * (0.5 + 0.5 * std::sin(0.62 * i)) * (0.7 + 0.3 * std::sin(0.17 * i)) *
                    (0.8 + 0.2 * std::cos(0.09 * i));
}

int playedBarCount(double progress) {
    if (std::isnan(progress)) {
        return 0;
    }
    int played = 0;
    for (int i = 0; i < kWaveformBars; ++i) {
        // Progress 0 already counts bar 0, 0.5 counts bars 0 to 26, so 27, and a negative value
        // counts none.
        if (double(i) / kWaveformBars <= progress) {
            ++played;
        }
    }
    return played;
}

SpeedRange speedSliderRange(std::optional<double> catalogMin, std::optional<double> catalogMax) {
    SpeedRange range;
    // Both ends must be present and finite; otherwise the default range stays whole and is not
    // mixed with one catalog value.
    if (catalogMin && catalogMax && std::isfinite(*catalogMin) && std::isfinite(*catalogMax)) {
        range = {*catalogMin, *catalogMax};
    }
    // A catalog whose top is not above its bottom still gets a slider of one quarter step.
    if (!(range.maximum > range.minimum)) {
        range.maximum = range.minimum + 0.25;
    }
    return range;
}

int speedSliderDivisions(SpeedRange range) {
    // 0.75 to 2.0 gives 5 divisions; a width of 0.1 rounds to 0 and is raised to 1.
    return std::max(1, int(std::lround((range.maximum - range.minimum) / 0.25)));
}

// 1.3 becomes 5.2, then 5, then 1.25.
double quarterStep(double value) { return double(std::lround(value * 4)) / 4; }

QString testSynthesisReport(const L10n &l10n, qint64 bytes, bool cached) {
    QString text = l10n.t(QStringLiteral("synthesisSuccess")) + QStringLiteral(" · ") +
                   QString::number(double(bytes) / 1024, 'f', 1) + QStringLiteral(" KB");
    if (cached) {
        text += QStringLiteral(" · ") + l10n.t(QStringLiteral("cached"));
    }
    return text;
}

} // namespace quorvane::ui
