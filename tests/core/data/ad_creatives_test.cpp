#include "core/data/ad_creatives.h"

#include <QTest>

#include <stdexcept>

using namespace quorvane;

namespace {

AdCreative creative(const QString &id, const QString &language) {
    return AdCreative{.id = id, .language = language};
}

const QByteArray kRow = R"({"id":"ad-x","advertiser":"A","headline":"H","body":"B","imageAsset":"a.jpg",
                           "callToAction":"Go","link":"LINK","language":"en"})";

QByteArray rowWithLink(const QByteArray &link) { return "[" + QByteArray(kRow).replace("LINK", link) + "]"; }

} // namespace

class AdCreativesTest : public QObject {
    Q_OBJECT

private slots:
    void pickRotatesWithinTheLanguage_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first English") << 0 << "en" << "en-1";
        QTest::newRow("rotates") << 2 << "en" << "en-3";
        QTest::newRow("wraps") << 3 << "en" << "en-1";
        QTest::newRow("slot -1 is the last") << -1 << "en" << "en-3";
        QTest::newRow("slot -4 wraps backwards") << -4 << "en" << "en-3";
        QTest::newRow("one creative fills every slot") << 5 << "fr" << "fr-1";
        QTest::newRow("unknown code: English") << 0 << "xx" << "en-1";
        QTest::newRow("codes compare exactly") << 1 << "FR" << "en-2";
    }

    void pickRotatesWithinTheLanguage() {
        QFETCH(int, slot);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        const QList<AdCreative> table{creative("fr-1", "fr"), creative("en-1", "en"), creative("en-2", "en"),
                                      creative("en-3", "en")};
        QCOMPARE(pickAdCreative(table, slot, language).id, expected);
    }

    void pickWithoutEnglishGivesAnEmptyCreative() {
        QVERIFY(pickAdCreative({creative("fr-1", "fr")}, 0, u"de").id.isEmpty());
        QVERIFY(pickAdCreative({}, -1, u"en").id.isEmpty());
    }

    void webPlaceholderIsExpandedOnlyAtTheStart() {
        const QString web = QStringLiteral("https://www.example.org");
        QCOMPARE(parseAdCreatives(rowWithLink("{web}/travel"), web).first().link, QStringLiteral("https://www.example.org/travel"));
        QCOMPARE(parseAdCreatives(rowWithLink("https://a.test/{web}"), web).first().link, QStringLiteral("https://a.test/{web}"));
    }

    void malformedTablesThrow_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not JSON") << QByteArray("[{");
        QTest::newRow("not an array") << QByteArray(kRow);
        QTest::newRow("row not an object") << QByteArray("[1]");
        QTest::newRow("missing key") << QByteArray(R"([{"id":"ad-x"}])");
        QTest::newRow("empty text") << rowWithLink("");
        QTest::newRow("unknown key") << QByteArray("[" + QByteArray(kRow).replace("\"id\"", "\"slot\":1,\"id\"") + "]");
    }

    void malformedTablesThrow() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, parseAdCreatives(json, QStringLiteral("https://w.test")));
    }
};

QTEST_GUILESS_MAIN(AdCreativesTest)
#include "ad_creatives_test.moc"
