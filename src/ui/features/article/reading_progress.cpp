#include "ui/features/article/reading_progress.h"

#include <algorithm>
#include <cmath>

namespace quorvane::ui {

std::optional<ReadingProgress::Report> ReadingProgress::scrolled(double offset, double maxOffset) {
    if (!(maxOffset > 0)) {
        _value = 0;
        return std::nullopt;
    }
    _value = std::clamp(offset / maxOffset, 0.0, 1.0);
    const int percent = int(std::round(_value * 100)); // halves away from zero
    const bool due = percent >= _lastReported + 10 || (percent >= 90 && percent != _lastReported);
    if (!due) {
        return std::nullopt;
    }
    _lastReported = percent;
    return Report{percent, percent >= 90};
}

} // namespace quorvane::ui
