/*
 * Reduces each read to a day key and compares it with keys made the same way for today and the
 * days before. Both counts need the same zone on both sides, or equal days would get different
 * keys.
 */
#include "ui/features/profile/reading_streak.h"

#include <QSet>

namespace quorvane::ui {

namespace {

qint64 startOfDate(const QDate &date, const QTimeZone &local) {
    // The day's first moment need not be 00:00, as a clock change can skip midnight.
    return date.startOfDay(local).toMSecsSinceEpoch();
}

} // namespace

qint64 readingDayKey(const QDateTime &time, const QTimeZone &local) { return startOfDate(time.date(), local); }

int todayReadCount(const QList<ArticleHistory> &history, const QDateTime &now, const QTimeZone &local) {
    const qint64 today = startOfDate(now.toTimeZone(local).date(), local);
    int count = 0;
    for (const ArticleHistory &entry : history) {
        count += readingDayKey(entry.readAt(), local) == today ? 1 : 0;
    }
    return count;
}

int readingStreak(const QList<ArticleHistory> &history, const QDateTime &now, const QTimeZone &local) {
    QSet<qint64> days;
    for (const ArticleHistory &entry : history) {
        days.insert(readingDayKey(entry.readAt(), local));
    }
    if (days.isEmpty()) {
        return 0;
    }
    QDate date = now.toTimeZone(local).date();
    // With reads on the 3rd and 4th and now on the 5th, counting starts at the 4th and gives 2;
    // with none on the 4th either, the loop ends at once with 0.
    if (!days.contains(startOfDate(date, local))) {
        date = date.addDays(-1);
    }
    int streak = 0;
    while (days.contains(startOfDate(date, local))) {
        ++streak;
        date = date.addDays(-1);
    }
    return streak;
}

} // namespace quorvane::ui
