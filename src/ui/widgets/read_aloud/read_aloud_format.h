#pragma once

#include <QString>

#include <optional>

namespace quorvane {
class AppState;
class L10n;
class ReadAloudController;
} // namespace quorvane

namespace quorvane::ui {

// The texts and numbers the read-aloud bar, the full player and the settings sheet show, apart from
// the widgets so that each can be checked on its own.

// The speed pill: one decimal for a whole number, two otherwise ("1.0x", "1.25x", "1.50x", "2.0x").
QString speedPillLabel(double speed);
// The pill's next speed: a quarter more, back to 0.75 from 1.75 on.
double nextPillSpeed(double speed);
// A number in its shortest decimal form with "x" (0.75x, 1.0x, 1.5x, 2.0x): a whole number keeps ".0".
QString shortSpeedLabel(double speed);

// The voice's label, or the text of `readAloud` when there is no voice.
QString readAloudVoiceLabel(const AppState &state, const L10n &l10n);
// The voice label after the dialect's label and " · " when the dialect has a style.
QString readAloudBarLabel(const AppState &state, const L10n &l10n);

// What the bar's status line says, and the mark before it.
struct ReadAloudStatus {
    enum class Mark { Spinner, Error, Equalizer, Headphones };
    QString text;
    Mark mark = Mark::Headphones;
    bool warning = false; // shown in the warning colour
};
ReadAloudStatus readAloudStatus(bool preparing, const std::optional<QString> &error, bool playing,
                                const QString &barLabel, const QString &elapsed, const L10n &l10n);

// The waveform: 52 bars, heights 10..52 pixels by a fixed formula; bar i is played when i/52 ≤ progress.
inline constexpr int kWaveformBars = 52;
double waveformBarHeight(int index);
int playedBarCount(double progress);

// The settings sheet's speed slider: its range (never empty), its division count and the applied value.
struct SpeedRange {
    double minimum = 0.75;
    double maximum = 2.0;
};
SpeedRange speedSliderRange(std::optional<double> catalogMin, std::optional<double> catalogMax);
int speedSliderDivisions(SpeedRange range);
double quarterStep(double value);

// The settings sheet's report of a successful test: "<synthesisSuccess> · 40.0 KB" (+ " · <cached>").
QString testSynthesisReport(const L10n &l10n, qint64 bytes, bool cached);

} // namespace quorvane::ui
