#include "core/services/keyword_finder.h"
#include "core/services/keyword_terms.h"

#include <QSet>
#include <QTest>

using namespace quorvane;

namespace {

// "start:end:keyword" per hit, in the order found.
QStringList describe(const QList<KeywordHit> &hits) {
    QStringList lines;
    for (const KeywordHit &hit : hits) {
        lines.append(QStringLiteral("%1:%2:%3").arg(hit.start).arg(hit.end).arg(hit.keyword));
    }
    return lines;
}

} // namespace

class KeywordFinderTest : public QObject {
    Q_OBJECT

private slots:
    void tableHoldsEachTermOnce() {
        const QList<std::pair<QString, int>> sizes{{"brands", 42}, {"leaders", 40}, {"actors", 41}, {"places", 27},
                                                   {"cities", 67}, {"regions", 69}, {"animals", 31}, {"people", 30}};
        const QList<KeywordCategory> &table = keywordTable();
        QCOMPARE(table.size(), sizes.size());
        QSet<QString> seen;
        for (qsizetype i = 0; i < table.size(); ++i) {
            QCOMPARE(table[i].name, sizes[i].first);
            QCOMPARE(table[i].terms.size(), sizes[i].second);
            for (const QString &term : table[i].terms) {
                QVERIFY2(!seen.contains(term), qPrintable(term));
                QVERIFY2(term.trimmed() == term && term.size() >= 2, qPrintable(term));
                seen.insert(term);
            }
        }
        QCOMPARE(seen.size(), 347);
        const QStringList &order = keywordSearchOrder();
        QCOMPARE(order.size(), 347);
        for (qsizetype i = 1; i < order.size(); ++i) {
            QVERIFY(order[i - 1].size() >= order[i].size());
        }
    }

    void findsHits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("empty") << QString() << QStringList{};
        QTest::newRow("no known name") << QStringLiteral("今天天气很好。") << QStringList{};
        // Overlapping terms: the longer one wins, the shorter one is still found elsewhere.
        QTest::newRow("giant panda, then panda") << QStringLiteral("大熊猫与熊猫馆")
                                                 << QStringList{"0:3:大熊猫", "4:6:熊猫"};
        QTest::newRow("brand over country") << QStringLiteral("中国移动在中国") << QStringList{"0:4:中国移动", "5:7:中国"};
        QTest::newRow("lake over province") << QStringLiteral("青海湖位于青海") << QStringList{"0:3:青海湖", "5:7:青海"};
        // Adjacent terms are separate hits.
        QTest::newRow("adjacent Chinese") << QStringLiteral("北京上海广州") << QStringList{"0:2:北京", "2:4:上海", "4:6:广州"};
        QTest::newRow("same term twice") << QStringLiteral("北京欢迎你，北京") << QStringList{"0:2:北京", "6:8:北京"};
        QTest::newRow("Latin next to Chinese") << QStringLiteral("在Tesla和特斯拉") << QStringList{"1:6:Tesla", "7:10:特斯拉"};
        QTest::newRow("adjacent English across punctuation")
            << QStringLiteral("Tokyo-Seoul, Beijing.") << QStringList{"0:5:Tokyo", "6:11:Seoul", "13:20:Beijing"};
        QTest::newRow("multi-word term") << QStringLiteral("Flights from New York to Hong Kong")
                                         << QStringList{"13:21:New York", "25:34:Hong Kong"};
        QTest::newRow("possessive stays a word") << QStringLiteral("Meta's lab") << QStringList{"0:4:Meta"};
        // Latin terms only as whole words.
        QTest::newRow("inside a longer word") << QStringLiteral("Metadata and Chinatown") << QStringList{};
        QTest::newRow("next to a digit") << QStringLiteral("Meta2 and 3Meta") << QStringList{};
        QTest::newRow("word ending a longer one") << QStringLiteral("PanAsia") << QStringList{};
        // Case matters.
        QTest::newRow("other case") << QStringLiteral("META, meta, PANDA") << QStringList{};
        QTest::newRow("lower-case animal") << QStringLiteral("a panda and a tiger") << QStringList{"2:7:panda", "14:19:tiger"};
        // Positions are UTF-16 code units.
        QTest::newRow("after a surrogate pair") << QStringLiteral("😀北京") << QStringList{"2:4:北京"};
    }

    void findsHits() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(findKeywordHits(text)), expected);
    }
};

QTEST_GUILESS_MAIN(KeywordFinderTest)
#include "keyword_finder_test.moc"
