#pragma once

#include <QString>

namespace quorvane::ui {

// The value texts of the settings rows, from the state's fields.

// "Aa+" for a text scale above 1.05, else "Aa".
QString textSizeValue(double textScale);
// A speech rate with at least one digit after the point, then "x": 1 → "1.0x", 1.25 → "1.25x".
QString speedValue(double rate);
// "已读" with nothing unread (0 or less), else the count and " 条未读".
QString unreadValue(int unreadCount);
// A size on disk or in memory in megabytes with at most one decimal: 0 → "0 MB", 26004684 → "24.8 MB";
// anything above nothing reads at least "0.1 MB".
QString cacheSizeText(qint64 bytes);

} // namespace quorvane::ui
