#pragma once

#include "core/models/history_entry.h"

#include <QDateTime>
#include <QList>
#include <QTimeZone>

namespace quorvane::ui {

// The day a read counts for: the calendar date the time shows in its own zone (a local time by its local
// date, a time held in UTC by its UTC date), as the milliseconds since the epoch of the start of that
// date in the reader's zone `local`.
qint64 readingDayKey(const QDateTime &time, const QTimeZone &local);

// The stories of `history` read on the day of `now` in `local`. The history holds one entry per story.
int todayReadCount(const QList<ArticleHistory> &history, const QDateTime &now, const QTimeZone &local);

// The days in a row with at least one read, counted back from today's date in `local`, or from
// yesterday's when nothing was read today yet. Walks calendar dates, so a change of daylight-saving time
// between two days breaks nothing.
int readingStreak(const QList<ArticleHistory> &history, const QDateTime &now, const QTimeZone &local);

} // namespace quorvane::ui
