#include "ui/features/saved/history_days.h"

#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;

namespace {

// "2026-03-14 09:30" in `zone`; a trailing "Z" holds the time in UTC instead.
QDateTime at(const QString &text, const QTimeZone &zone) {
    const bool utc = text.endsWith(QLatin1Char('Z'));
    const QString plain = utc ? text.chopped(1) : text;
    const QDateTime parsed = QDateTime::fromString(plain, QStringLiteral("yyyy-MM-dd HH:mm"));
    Q_ASSERT(parsed.isValid());
    return QDateTime(parsed.date(), parsed.time(), utc ? QTimeZone::utc() : zone);
}

// Reads written "id@2026-03-14 09:30", newest first.
QList<ArticleHistory> reads(const QStringList &entries, const QTimeZone &zone) {
    QList<ArticleHistory> items;
    for (const QString &entry : entries) {
        const QStringList parts = entry.split(QLatin1Char('@'));
        items.append(ArticleHistory(NewsArticle({.id = parts[0]}), at(parts[1], zone)));
    }
    return items;
}

// Each day as "label: id, id".
QStringList describe(const QList<HistoryDay> &days) {
    QStringList lines;
    for (const HistoryDay &day : days) {
        QStringList ids;
        for (const ArticleHistory &item : day.items) {
            ids.append(item.article().id());
        }
        lines.append(day.label + QStringLiteral(": ") + ids.join(QStringLiteral(", ")));
    }
    return lines;
}

} // namespace

class HistoryDaysTest : public QObject {
    Q_OBJECT

private slots:
    void groupsByCalendarDay_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QStringList>("reads");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("two minutes across midnight")
            << QByteArray("Europe/Berlin") << "2026-03-14 09:30"
            << QStringList{"a@2026-03-14 00:01", "b@2026-03-13 23:59"}
            << QStringList{"Today: a", "Yesterday: b"};
        // The day before 30 March 2026 in Berlin is only 23 hours long: yesterday is a calendar day,
        // not the 24 hours before now.
        QTest::newRow("day after the clocks go forward")
            << QByteArray("Europe/Berlin") << "2026-03-30 00:30"
            << QStringList{"a@2026-03-29 23:00", "b@2026-03-29 00:10", "c@2026-03-28 23:50"}
            << QStringList{"Yesterday: a, b", "28.03: c"};
        QTest::newRow("day after the clocks go back")
            << QByteArray("Europe/Berlin") << "2026-10-26 23:50"
            << QStringList{"a@2026-10-26 00:05", "b@2026-10-25 00:05", "c@2026-10-24 23:55"}
            << QStringList{"Today: a", "Yesterday: b", "24.10: c"};
        QTest::newRow("two days ago shows its day and month")
            << QByteArray("Europe/Berlin") << "2026-12-16 10:00"
            << QStringList{"a@2026-12-14 08:00"} << QStringList{"14.12: a"};
        QTest::newRow("across the new year")
            << QByteArray("Asia/Shanghai") << "2027-01-01 00:10"
            << QStringList{"a@2027-01-01 00:05", "b@2026-12-31 23:50", "c@2026-12-30 12:00"}
            << QStringList{"Today: a", "Yesterday: b", "30.12: c"};
        QTest::newRow("same day and month of two years stay apart")
            << QByteArray("Europe/Berlin") << "2026-03-20 12:00"
            << QStringList{"a@2026-03-14 10:00", "b@2026-03-14 09:00", "c@2025-03-14 18:00"}
            << QStringList{"14.03: a, b", "14.03: c"};
        QTest::newRow("today's date a year ago is not today")
            << QByteArray("Europe/Berlin") << "2026-03-14 12:00"
            << QStringList{"a@2026-03-14 08:00", "b@2025-03-14 08:00", "c@2025-03-13 08:00"}
            << QStringList{"Today: a", "14.03: b", "13.03: c"};
        // 22:30 UTC on the 13th is 06:30 on the 14th in Shanghai; a time held in UTC counts on its UTC date.
        QTest::newRow("a time held in UTC counts on its UTC date")
            << QByteArray("Asia/Shanghai") << "2026-03-14 07:00"
            << QStringList{"a@2026-03-14 06:45", "b@2026-03-13 22:30Z"}
            << QStringList{"Today: a", "Yesterday: b"};
        QTest::newRow("no history") << QByteArray("Europe/Berlin") << "2026-03-14 07:00" << QStringList{}
                                    << QStringList{};
    }

    void groupsByCalendarDay() {
        QFETCH(QByteArray, zone);
        QFETCH(QString, now);
        QFETCH(QStringList, reads);
        QFETCH(QStringList, expected);

        const QTimeZone timeZone(zone);
        QVERIFY(timeZone.isValid());
        const QList<HistoryDay> days =
            groupHistoryByDay(::reads(reads, timeZone), at(now, timeZone), timeZone, L10n(AppLanguage::English));
        QCOMPARE(describe(days), expected);
    }

    // "Now" may come in another zone than the reader's: today is the reader's date.
    void todayIsTheReadersDate() {
        const QTimeZone shanghai("Asia/Shanghai");
        const QDateTime nowInUtc(QDate(2026, 3, 13), QTime(23, 0), QTimeZone::utc()); // 07:00 on the 14th there
        const QList<HistoryDay> days = groupHistoryByDay(reads({"a@2026-03-14 06:45", "b@2026-03-13 21:00"}, shanghai),
                                                         nowInUtc, shanghai, L10n(AppLanguage::Chinese));
        QCOMPARE(describe(days), (QStringList{"今天: a", "昨天: b"}));
        QCOMPARE(days[1].date, QDate(2026, 3, 13));
    }
};

QTEST_GUILESS_MAIN(HistoryDaysTest)
#include "history_days_test.moc"
