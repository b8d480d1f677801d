#pragma once

#include "core/l10n/l10n.h"
#include "core/models/history_entry.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

namespace quorvane::ui {

// One day of the reading history as the saved screen lists it.
struct HistoryDay {
    QDate date;                  // the calendar date of the reads, year included
    QString label;               // today, yesterday, or the short date (day and month)
    QList<ArticleHistory> items; // in the order they were given
};

// Groups history items (newest first) by day. Today is the date of `now` in `zone`, the reader's time
// zone. Each read time counts on the calendar date of its own zone: a local time on its local date, a
// time held in UTC on its UTC date. Days are keyed by the full date, so the same day and month of two
// years stay apart even though their labels read alike. Days are listed in the order of their first
// item, and items keep their order within a day.
QList<HistoryDay> groupHistoryByDay(const QList<ArticleHistory> &items, const QDateTime &now, const QTimeZone &zone,
                                    const L10n &l10n);

} // namespace quorvane::ui
