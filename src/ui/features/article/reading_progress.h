#pragma once

#include <optional>

namespace quorvane::ui {

// How far the reader has scrolled through a story, and when that is worth telling the back end.
//
// Every scroll position updates the progress (0..1). A report goes out only when the rounded percent
// is at least 10 above the last one reported, or when it is 90 or more and differs from the last one;
// a story counts as completed from 90 %. So a reader creeping down the page sends a handful of reports,
// and one who jumps to the end and back sends one for the end and nothing for the way back.
class ReadingProgress {
public:
    struct Report {
        int percent = 0;
        bool completed = false;

        friend bool operator==(const Report &, const Report &) = default;
    };

    // The reader is at `offset` of a page that scrolls up to `maxOffset`. Returns the report to send,
    // if any. A page that does not scroll (maxOffset 0 or less) has progress 0 and sends nothing.
    std::optional<Report> scrolled(double offset, double maxOffset);

    double value() const { return _value; }
    int lastReported() const { return _lastReported; }

private:
    double _value = 0;
    int _lastReported = 0;
};

} // namespace quorvane::ui
