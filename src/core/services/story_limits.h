#pragma once

#include <QString>

namespace quorvane {

// How much of a remote story the reader takes in. No real story comes near these; a longer text is cut
// and the cut marked with "…", so that no screen ever lays out megabytes of one title or thousands of
// tags.
struct StoryLimits {
    static constexpr qsizetype kTitleChars = 500;
    static constexpr qsizetype kSubtitleChars = 1000;
    static constexpr qsizetype kSummaryChars = 4000;
    static constexpr qsizetype kParagraphChars = 20000;
    static constexpr qsizetype kSourceChars = 200;
    static constexpr qsizetype kTagChars = 80;
    static constexpr qsizetype kTags = 50;
};

// `text` when it has at most `maxChars` UTF-16 units, else its first `maxChars - 1` (one less when that
// would split a surrogate pair) followed by "…".
QString clipText(const QString &text, qsizetype maxChars);

} // namespace quorvane
