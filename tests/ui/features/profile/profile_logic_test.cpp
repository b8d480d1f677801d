/*
 * Checks the short value texts of the profile rows and the day counting behind the reading streak,
 * with no window. Tables of rows feed one check each, and a daylight-saving case and a UTC case
 * stand alone. The current time and the zone are handed in with each call, so the results do not
 * hang on the machine's clock or zone.
 */
#include "ui/features/profile/profile_values.h"
#include "ui/features/profile/reading_streak.h"

#include <QTest>
#include <QTimeZone>

using namespace quorvane;
using namespace quorvane::ui;

namespace {

// The running number gives each time its own story id ("0", "1", ...), so two equal days still
// stand for two different stories.
QList<ArticleHistory> readsAt(const QList<QDateTime> &times) {
    QList<ArticleHistory> history;
    int n = 0;
    for (const QDateTime &time : times) {
        history.append(ArticleHistory(NewsArticle({.id = QString::number(n++), .category = NewsCategory::Top}), time));
    }
    return history;
}

const QTimeZone berlin("Europe/Berlin");
const QTimeZone shanghai("Asia/Shanghai");

QDateTime inBerlin(int month, int day, int hour, int minute = 0) {
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), berlin);
}

} // namespace

class ProfileLogicTest : public QObject {
    Q_OBJECT

private slots:
    void rowValues_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        QTest::newRow("scale 0.9") << textSizeValue(0.9) << "Aa";
        QTest::newRow("scale 1.05") << textSizeValue(1.05) << "Aa";
        // The limit itself, 1.05, still reads "Aa"; the plus starts just above it.
        QTest::newRow("scale 1.0501") << textSizeValue(1.0501) << "Aa+";
        QTest::newRow("scale 1.3") << textSizeValue(1.3) << "Aa+";
        QTest::newRow("speed 1") << speedValue(1) << "1.0x";
        QTest::newRow("speed 0.75") << speedValue(0.75) << "0.75x";
        QTest::newRow("speed 1.25") << speedValue(1.25) << "1.25x";
        QTest::newRow("speed 2") << speedValue(2) << "2.0x";
        QTest::newRow("unread -1") << unreadValue(-1) << "已读";
        QTest::newRow("unread 0") << unreadValue(0) << "已读";
        QTest::newRow("unread 3") << unreadValue(3) << "3 条未读";
        QTest::newRow("cache empty") << cacheSizeText(0) << "0 MB";
        // One byte is far below a tenth of a MiB, so plain rounding would give 0; a cache that
        // holds something must not look empty.
        QTest::newRow("cache one byte") << cacheSizeText(1) << "0.1 MB";
        QTest::newRow("cache 1 MiB") << cacheSizeText(1024 * 1024) << "1 MB";
        // 26004684 / 1048576 is just under 24.8, so one decimal is kept; whole values such as 1 MB
        // drop theirs.
        QTest::newRow("cache 24.8 MiB") << cacheSizeText(26004684) << "24.8 MB";
        // The shift is done in 64 bits because 2 GiB does not fit an int.
        QTest::newRow("cache 2 GiB") << cacheSizeText(qint64(2) << 30) << "2048 MB";
    }
    void rowValues() {
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QCOMPARE(shown, expected);
    }

    // Now: 14 March 2026, 10:00 in Berlin.
    void streakCountsBackFromTodayOrYesterday_data() {
        QTest::addColumn<QList<QDateTime>>("reads");
        QTest::addColumn<int>("streak");
        QTest::addColumn<int>("today");
        // The 14th and 13th join up to 2; the empty 12th ends the run, so the 11th is not counted.
        QTest::newRow("today, yesterday and three days ago")
            << QList<QDateTime>{inBerlin(3, 14, 8), inBerlin(3, 13, 23, 59), inBerlin(3, 11, 12)} << 2 << 1;
        // A day without a read yet does not break the streak: it is counted from yesterday.
        QTest::newRow("yesterday and the day before")
            << QList<QDateTime>{inBerlin(3, 13, 0, 0), inBerlin(3, 12, 18)} << 2 << 0;
        QTest::newRow("only three days ago") << QList<QDateTime>{inBerlin(3, 11, 9)} << 0 << 0;
        QTest::newRow("nothing read") << QList<QDateTime>{} << 0 << 0;
        // Stories add to today's count, but the streak counts days.
        QTest::newRow("two stories today") << QList<QDateTime>{inBerlin(3, 14, 9), inBerlin(3, 14, 0, 5)} << 1 << 2;
    }
    void streakCountsBackFromTodayOrYesterday() {
        QFETCH(QList<QDateTime>, reads);
        QFETCH(int, streak);
        QFETCH(int, today);
        const QDateTime now = inBerlin(3, 14, 10);
        QCOMPARE(readingStreak(readsAt(reads), now, berlin), streak);
        QCOMPARE(todayReadCount(readsAt(reads), now, berlin), today);
    }

    // Summer time starts in Berlin on 29 March 2026: that day has 23 hours, so stepping back by 24 hours
    // from one midnight misses the one before.
    void streakSurvivesADaylightSavingChange() {
        // From midnight on the 30th, 24 hours back is 23:00 on the 28th, which would skip the
        // 29th.
        const QList<ArticleHistory> history = readsAt({inBerlin(3, 30, 0, 30), inBerlin(3, 29, 0, 30), inBerlin(3, 28, 0, 30)});
        QCOMPARE(readingStreak(history, inBerlin(3, 30, 10), berlin), 3);
        // And back to winter time on 25 October (a 25-hour day).
        const QList<ArticleHistory> autumn = readsAt({inBerlin(10, 26, 23, 30), inBerlin(10, 25, 23, 30), inBerlin(10, 24, 23, 30)});
        // Here 24 hours back from midnight on the 26th is 01:00 on the 25th, not its start.
        QCOMPARE(readingStreak(autumn, inBerlin(10, 26, 23, 45), berlin), 3);
    }

    // A time held in UTC counts on its UTC date: 23:30Z on 13 March is already the 14th in Shanghai, yet
    // it counts for the 13th, whose start is the key.
    void aUtcReadCountsOnItsOwnDate() {
        const QDateTime read(QDate(2026, 3, 13), QTime(23, 30), Qt::UTC);
        QCOMPARE(readingDayKey(read, shanghai), QDateTime(QDate(2026, 3, 13), QTime(0, 0), shanghai).toMSecsSinceEpoch());
        const QDateTime now(QDate(2026, 3, 14), QTime(9, 30), shanghai);
        // The read is two hours before now, yet it falls on yesterday's date, so it carries the
        // streak without counting for today.
        QCOMPARE(todayReadCount(readsAt({read}), now, shanghai), 0);
        QCOMPARE(readingStreak(readsAt({read}), now, shanghai), 1);
        // The same instant held as a Shanghai time is a read of the 14th.
        QCOMPARE(todayReadCount(readsAt({read.toTimeZone(shanghai)}), now, shanghai), 1);
    }
};

QTEST_GUILESS_MAIN(ProfileLogicTest)
#include "profile_logic_test.moc"
