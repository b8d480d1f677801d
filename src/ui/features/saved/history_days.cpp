#include "ui/features/saved/history_days.h"

#include <QHash>

namespace quorvane::ui {

QList<HistoryDay> groupHistoryByDay(const QList<ArticleHistory> &items, const QDateTime &now, const QTimeZone &zone,
                                    const L10n &l10n) {
    const QDate today = now.toTimeZone(zone).date();
    const QDate yesterday = today.addDays(-1);

    QList<HistoryDay> days;
    QHash<QDate, qsizetype> indexOf;
    for (const ArticleHistory &item : items) {
        const QDate date = item.readAt().date();
        auto found = indexOf.constFind(date);
        if (found == indexOf.constEnd()) {
            QString label;
            if (date == today) {
                label = l10n.t(QStringLiteral("today"));
            } else if (date == yesterday) {
                label = l10n.t(QStringLiteral("yesterday"));
            } else {
                label = l10n.shortDate(item.readAt());
            }
            found = indexOf.insert(date, days.size());
            days.append(HistoryDay{date, label, {}});
        }
        days[*found].items.append(item);
    }
    return days;
}

} // namespace quorvane::ui
