#include "core/models/history_entry.h"
#include "core/models/iso_date_time.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace quorvane;

class HistoryEntryTest : public QObject {
    Q_OBJECT

private slots:
    void toJsonWritesMillisecondsAndZone_data() {
        QTest::addColumn<QDateTime>("readAt");
        QTest::addColumn<int>("microsecond");
        QTest::addColumn<QString>("expected");
        const QDate day(2026, 3, 14);
        QTest::newRow("local: no zone") << QDateTime(day, QTime(9, 30, 5, 7), Qt::LocalTime) << 0 << "2026-03-14T09:30:05.007";
        QTest::newRow("UTC: Z") << QDateTime(day, QTime(9, 30), Qt::UTC) << 0 << "2026-03-14T09:30:00.000Z";
        QTest::newRow("microseconds when not zero") << QDateTime(day, QTime(9, 30, 0, 123), Qt::UTC) << 456 << "2026-03-14T09:30:00.123456Z";
        QTest::newRow("offset written as UTC") << QDateTime(day, QTime(9, 30), Qt::OffsetFromUTC, 8 * 3600) << 0 << "2026-03-14T01:30:00.000Z";
    }

    void toJsonWritesMillisecondsAndZone() {
        QFETCH(QDateTime, readAt);
        QFETCH(int, microsecond);
        QFETCH(QString, expected);
        const QJsonObject json = HistoryEntry(QStringLiteral("story-1"), readAt, microsecond).toJson();
        QCOMPARE(json.keys(), (QStringList{"id", "readAt"}));
        QCOMPARE(json.value("id").toString(), QStringLiteral("story-1"));
        QCOMPARE(json.value("readAt").toString(), expected);
    }

    void textSurvivesARoundTrip_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        QTest::newRow("UTC with microseconds") << "2026-03-14T09:30:00.123456Z" << "2026-03-14T09:30:00.123456Z";
        QTest::newRow("local with milliseconds") << "2026-03-14T09:30:00.123" << "2026-03-14T09:30:00.123";
        QTest::newRow("fraction is cut, not rounded") << "2026-03-14T09:30:00.9999Z" << "2026-03-14T09:30:00.999900Z";
        QTest::newRow("past six digits dropped") << "2026-03-14T09:30:00.1234567Z" << "2026-03-14T09:30:00.123456Z";
        QTest::newRow("zero microseconds not written") << "2026-03-14T09:30:00.123000Z" << "2026-03-14T09:30:00.123Z";
        QTest::newRow("no fraction") << "2026-03-14T09:30:00Z" << "2026-03-14T09:30:00.000Z";
        QTest::newRow("blank separator") << "2026-03-14 09:30:00.5" << "2026-03-14T09:30:00.500";
        QTest::newRow("offset becomes UTC") << "2026-03-14T09:30:00.250+08:00" << "2026-03-14T01:30:00.250Z";
    }

    void textSurvivesARoundTrip() {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        const QJsonObject json{{"id", "a"}, {"readAt", stored}};
        const auto entry = HistoryEntry::fromJson(json, QDateTime());
        QVERIFY(entry);
        QCOMPARE(entry->toJson().value("readAt").toString(), written);
        // Writing what was read and reading it again changes nothing.
        QCOMPARE(HistoryEntry::fromJson(entry->toJson(), QDateTime()), entry);
    }

    void fromJsonAcceptsOnlyWellFormedEntries_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("readNow");
        QTest::newRow("valid") << QByteArray(R"({"id":"a","readAt":"2026-01-02T03:04:05.000Z"})") << true << false;
        QTest::newRow("no readAt") << QByteArray(R"({"id":"a"})") << true << true;
        QTest::newRow("null readAt") << QByteArray(R"({"id":"a","readAt":null})") << true << true;
        QTest::newRow("unparsable readAt") << QByteArray(R"({"id":"a","readAt":"yesterday"})") << true << true;
        QTest::newRow("numeric id") << QByteArray(R"({"id":7,"readAt":"2026-01-02T03:04:05Z"})") << false << false;
        QTest::newRow("missing id") << QByteArray(R"({"readAt":"2026-01-02T03:04:05Z"})") << false << false;
        QTest::newRow("numeric readAt") << QByteArray(R"({"id":"a","readAt":1700000000})") << false << false;
        QTest::newRow("array") << QByteArray(R"(["a"])") << false << false;
    }

    void fromJsonAcceptsOnlyWellFormedEntries() {
        QFETCH(QByteArray, json);
        QFETCH(bool, accepted);
        QFETCH(bool, readNow);
        const QJsonDocument document = QJsonDocument::fromJson(json);
        const QJsonValue value = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
        const QDateTime now(QDate(2026, 3, 14), QTime(12, 0));
        const auto entry = HistoryEntry::fromJson(value, now);
        QCOMPARE(entry.has_value(), accepted);
        if (entry) {
            QCOMPARE(entry->id(), QStringLiteral("a"));
            QCOMPARE(entry->readAt() == now, readNow);
        }
    }

    void unparsableTextsGiveNone() {
        for (const QString &text : {QString(), QStringLiteral("yesterday"), QStringLiteral("2026-13-40T00:00:00Z")}) {
            QVERIFY2(!IsoDateTime::parse(text), qPrintable(text));
        }
    }
};

QTEST_GUILESS_MAIN(HistoryEntryTest)
#include "history_entry_test.moc"
