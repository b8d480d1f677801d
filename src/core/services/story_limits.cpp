/*
 * Cuts overlong text so that the result, ellipsis included, stays within the limit: with maxChars
 * 5, "abcdefgh" becomes "abcd…".
 */
#include "core/services/story_limits.h"

namespace quorvane {

QString clipText(const QString &text, qsizetype maxChars) {
    if (text.size() <= maxChars || maxChars < 1) {
        return text;
    }
    qsizetype kept = maxChars - 1;
    if (kept > 0 && text.at(kept - 1).isHighSurrogate()) {
        --kept;
    }
    return text.left(kept) + QChar(0x2026);
}

} // namespace quorvane
