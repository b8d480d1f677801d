/*
 * Pins down the exact JSON text that OrderedJson writes: member order, escaping, number forms and
 * empty or missing values. The table-driven test runs one value per row through toJson() and
 * compares raw bytes, because parsing the result first would hide the order. A second test sends
 * the text through Qt's own parser and back, to show that it is valid JSON with the same content.
 */
#include "core/services/ordered_json.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using quorvane::OrderedJson;

class OrderedJsonTest : public QObject {
    Q_OBJECT

private slots:
    void writesCompactTextInOrder_data() {
        QTest::addColumn<OrderedJson>("value");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("members keep their order") << OrderedJson::object({{"z", 1}, {"a", true}, {"m", nullptr}})
                                                  << QByteArray("{\"z\":1,\"a\":true,\"m\":null}");
        QTest::newRow("nested") << OrderedJson::object({{"list", OrderedJson::textArray({"b", "a"})},
                                                        {"inner", OrderedJson::object({{"y", 2.5}, {"x", 0}})}})
                                << QByteArray("{\"list\":[\"b\",\"a\"],\"inner\":{\"y\":2.5,\"x\":0}}");
        QTest::newRow("escapes") << OrderedJson(QStringLiteral("a\"b\\c\n\t\x01"))
                                 << QByteArray("\"a\\\"b\\\\c\\n\\t\\u0001\"");
        QTest::newRow("non-ASCII stays raw") << OrderedJson(QStringLiteral("中文 😀"))
                                             << QStringLiteral("\"中文 😀\"").toUtf8();
        // Half of a surrogate pair has no UTF-8 form, so it must come out as an escape, unlike the
        // complete emoji in the row above.
        QTest::newRow("lone surrogate escaped") << OrderedJson(QString(QChar(0xD800)))
                                                << QByteArray("\"\\ud800\"");
        QTest::newRow("whole double without fraction") << OrderedJson(3.0) << QByteArray("3");
        // This number is above 2^53, so a detour through double would change its last digits.
        QTest::newRow("large integer exact") << OrderedJson(qint64(1234567890123456789)) << QByteArray("1234567890123456789");
        QTest::newRow("infinity as null") << OrderedJson(qInf()) << QByteArray("null");
        QTest::newRow("empty object and list") << OrderedJson::object({{"o", OrderedJson::object({})},
                                                                       {"l", OrderedJson::array({})}})
                                               << QByteArray("{\"o\":{},\"l\":[]}");
        QTest::newRow("missing text as null") << OrderedJson::textOrNull(std::nullopt) << QByteArray("null");
    }
    void writesCompactTextInOrder() {
        QFETCH(OrderedJson, value);
        QFETCH(QByteArray, expected);
        QCOMPARE(value.toJson(), expected);
    }

    void readsBackAsTheSameValue() {
        const OrderedJson value = OrderedJson::object(
            {{"t", QStringLiteral("é\u2028\"")}, {"n", -12.25}, {"l", OrderedJson::array({true, nullptr})}});
        const QJsonDocument parsed = QJsonDocument::fromJson(value.toJson());
        QVERIFY(parsed.isObject());
        // QJsonObject keeps its keys sorted, so the members written as t, n, l come back as l, n,
        // t.
        QCOMPARE(OrderedJson::from(parsed.object()).toJson(),
                 OrderedJson::object({{"l", OrderedJson::array({true, nullptr})}, {"n", -12.25},
                                      {"t", QStringLiteral("é\u2028\"")}})
                     .toJson());
    }
};

// Makes OrderedJson known to Qt's meta-type system, which the typed test columns use to hold its
// values.
Q_DECLARE_METATYPE(OrderedJson)

QTEST_GUILESS_MAIN(OrderedJsonTest)
#include "ordered_json_test.moc"
