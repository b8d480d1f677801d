#include "core/l10n/l10n.h"

#include "fake_platform.h"

#include <QTest>

using namespace quorvane;

namespace {

L10n::Params paramsFrom(const QStringList &namesAndValues) {
    L10n::Params params;
    for (qsizetype i = 0; i + 1 < namesAndValues.size(); i += 2) {
        params.append({namesAndValues[i], namesAndValues[i + 1]});
    }
    return params;
}

const QDateTime kNow(QDate(2026, 3, 14), QTime(9, 30), Qt::UTC);

} // namespace

class L10nTest : public QObject {
    Q_OBJECT

private slots:
    void lookup_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English") << "en" << "navHome" << QStringList() << "Home";
        QTest::newRow("Chinese") << "zh-CN" << "navHome" << QStringList() << "首页";
        QTest::newRow("Chinese comment text") << "zh-CN" << "commentLogin" << QStringList() << "登录后评论";
        QTest::newRow("Russian comment text is English") << "ru" << "commentsEmpty" << QStringList() << "No comments yet.";
        QTest::newRow("Arabic comment hint is English") << "ar" << "commentHint" << QStringList() << "Write a comment...";
        QTest::newRow("English has no search word") << "en" << "search" << QStringList() << "search";
        QTest::newRow("Chinese has no search word") << "zh-CN" << "search" << QStringList() << "search";
        QTest::newRow("English en") << "en" << "en" << QStringList() << "en";
        QTest::newRow("Chinese en") << "zh-CN" << "en" << QStringList() << "en";
        QTest::newRow("unknown key") << "ja" << "noSuchKey" << QStringList() << "noSuchKey";
        QTest::newRow("parameter filled") << "en" << "minAgo" << QStringList{"n", "5"} << "5 min ago";
        QTest::newRow("no parameters") << "en" << "minAgo" << QStringList() << "{n} min ago";
        QTest::newRow("placeholder without parameter stays") << "en" << "readTime" << QStringList{"m", "3"}
                                                             << "{n} min read";
        QTest::newRow("typographic quotes") << "en" << "searchResultsFor" << QStringList{"q", "AI"} << "Results for “AI”";
        QTest::newRow("Chinese query") << "zh-CN" << "searchResultsFor" << QStringList{"q", "AI"} << "“AI”的搜索结果";
        QTest::newRow("every occurrence") << "en" << "{n}+{n}" << QStringList{"n", "1"} << "1+1";
        // Parameters apply in order, to the key itself too: a value that holds a later placeholder is
        // filled by that later parameter, never by an earlier one.
        QTest::newRow("value filled by a later parameter") << "en" << "{a} and {b}" << QStringList{"a", "{b}", "b", "x"}
                                                           << "x and x";
        QTest::newRow("value not filled by an earlier one") << "en" << "{a} and {b}" << QStringList{"b", "x", "a", "{b}"}
                                                            << "{b} and x";
    }

    void lookup() {
        QFETCH(QString, code);
        QFETCH(QString, key);
        QFETCH(QStringList, params);
        QFETCH(QString, expected);
        QCOMPARE(L10n(AppLanguage::fromCode(QStringView(code))).t(key, paramsFrom(params)), expected);
    }

    void timeAgo_data() {
        QTest::addColumn<qint64>("agoMs");
        QTest::addColumn<int>("zoneOffsetSeconds"); // the zone the time stamp is written in
        QTest::addColumn<QString>("key");
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        constexpr qint64 second = 1000;
        constexpr qint64 minute = 60 * second;
        constexpr qint64 hour = 60 * minute;
        QTest::newRow("now") << qint64(0) << 0 << "justNow" << qint64(-1) << "Just now" << "刚刚";
        QTest::newRow("59.999 s") << 60 * second - 1 << 0 << "justNow" << qint64(-1) << "Just now" << "刚刚";
        QTest::newRow("1 min") << minute << 0 << "minAgo" << qint64(1) << "1 min ago" << "1分钟前";
        QTest::newRow("59 min 59 s") << 59 * minute + 59 * second << 0 << "minAgo" << qint64(59) << "59 min ago"
                                     << "59分钟前";
        QTest::newRow("60 min") << 60 * minute << 0 << "hourAgo" << qint64(1) << "1 hr ago" << "1小时前";
        QTest::newRow("23 h 59 min") << 23 * hour + 59 * minute << 0 << "hourAgo" << qint64(23) << "23 hr ago"
                                     << "23小时前";
        QTest::newRow("24 h") << 24 * hour << 0 << "dayAgo" << qint64(1) << "1 d ago" << "1天前";
        QTest::newRow("71 h") << 71 * hour << 0 << "dayAgo" << qint64(2) << "2 d ago" << "2天前";
        QTest::newRow("400 days, no larger unit") << 400 * 24 * hour << 0 << "dayAgo" << qint64(400) << "400 d ago"
                                                  << "400天前";
        QTest::newRow("30 s ahead") << -30 * second << 0 << "justNow" << qint64(-1) << "Just now" << "刚刚";
        QTest::newRow("1 h ahead") << -hour << 0 << "justNow" << qint64(-1) << "Just now" << "刚刚";
        QTest::newRow("written in UTC+8") << 2 * hour << 8 * 3600 << "hourAgo" << qint64(2) << "2 hr ago" << "2小时前";
        QTest::newRow("written in UTC-5") << 5 * minute << -5 * 3600 << "minAgo" << qint64(5) << "5 min ago"
                                          << "5分钟前";
    }

    void timeAgo() {
        QFETCH(qint64, agoMs);
        QFETCH(int, zoneOffsetSeconds);
        QFETCH(QString, key);
        QFETCH(qint64, n);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        const auto clock = std::make_shared<testing::FakeClock>(kNow);
        const QDateTime time = kNow.addMSecs(-agoMs).toOffsetFromUtc(zoneOffsetSeconds);

        QCOMPARE(L10n(AppLanguage::English, clock).timeAgo(time), english);
        QCOMPARE(L10n(AppLanguage::Chinese, clock).timeAgo(time), chinese);
        // The Arabic and Japanese wording is the translators': check the step and the number through
        // their own tables.
        for (AppLanguage language : {AppLanguage::Arabic, AppLanguage::Japanese}) {
            const L10n l10n(language, clock);
            const L10n::Params params = n < 0 ? L10n::Params() : L10n::Params{{"n", QString::number(n)}};
            QCOMPARE(l10n.timeAgo(time), l10n.t(key, params));
        }
    }

    void shortDate_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("expected");
        const QDateTime march7(QDate(2026, 3, 7), QTime(10, 0), Qt::UTC);
        const QDateTime december25(QDate(2025, 12, 25), QTime(8, 0), Qt::UTC);
        QTest::newRow("Chinese") << "zh-CN" << march7 << "3月7日";
        QTest::newRow("Japanese") << "ja" << march7 << "3月7日";
        QTest::newRow("Korean") << "ko" << march7 << "3월 7일";
        QTest::newRow("English") << "en" << march7 << "07.03";
        QTest::newRow("Arabic") << "ar" << march7 << "07.03";
        QTest::newRow("Uyghur") << "ug" << march7 << "07.03";
        QTest::newRow("German two-digit") << "de" << december25 << "25.12";
        QTest::newRow("Chinese two-digit") << "zh-CN" << december25 << "12月25日";
        QTest::newRow("Korean two-digit") << "ko" << december25 << "12월 25일";
        // The time stamp's own calendar day counts: 23:30 at UTC-5 is already the 8th in UTC.
        QTest::newRow("own zone kept") << "fr" << QDateTime(QDate(2026, 3, 7), QTime(23, 30), Qt::OffsetFromUTC, -5 * 3600)
                                       << "07.03";
        QTest::newRow("invalid time") << "en" << QDateTime() << "";
    }

    void shortDate() {
        QFETCH(QString, code);
        QFETCH(QDateTime, time);
        QFETCH(QString, expected);
        QCOMPARE(L10n(AppLanguage::fromCode(QStringView(code))).shortDate(time), expected);
    }
};

QTEST_GUILESS_MAIN(L10nTest)
#include "l10n_test.moc"
