#include "core/models/app_language.h"
#include "core/models/tts_catalog.h"
#include "core/services/json_values.h"
#include "core/state/read_aloud_settings.h"

#include <QFile>
#include <QJsonDocument>
#include <QTest>

using namespace quorvane;

namespace {

QJsonObject parse(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

} // namespace

class TtsCatalogTest : public QObject {
    Q_OBJECT

private slots:
    void readsCatalog_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // enabled min max fallback | languages

        QTest::newRow("empty object: defaults") << QByteArray("{}") << "0 0.75 2 0 |";
        QTest::newRow("only min") << QByteArray("{\"speed\":{\"min\":0.5}}") << "0 0.5 2 0 |";
        QTest::newRow("literal true only") << QByteArray("{\"enabled\":\"true\",\"fallback\":1}") << "0 0.75 2 0 |";
        QTest::newRow("flags") << QByteArray("{\"enabled\":true,\"fallback\":true,\"speed\":{\"min\":0.5,\"max\":3,\"default\":1}}")
                               << "1 0.5 3 1 |";
        QTest::newRow("non-objects skipped, numbers as text")
            << QByteArray("{\"languages\":[1,\"x\",{\"code\":\"en\",\"voices\":[{\"id\":7},null],\"defaultVoice\":\"en-mia\"}]}")
            << "0 0.75 2 0 | en voices=7(,female,0) dialects= default=en-mia dd=none";
        QTest::newRow("voice and dialect fields")
            << QByteArray("{\"languages\":[{\"code\":\"zh-CN\",\"voices\":[{\"id\":\"a\",\"label\":\"A\",\"gender\":\"male\","
                          "\"official\":true}],\"dialects\":[{\"id\":\"mandarin\",\"label\":\"M\",\"style\":\"s\"}],"
                          "\"defaultDialect\":\"mandarin\"}]}")
            << "0 0.75 2 0 | zh-CN voices=a(A,male,1) dialects=mandarin(M,s) default= dd=mandarin";
        QTest::newRow("missing code and defaults") << QByteArray("{\"languages\":[{}]}")
                                                   << "0 0.75 2 0 |  voices= dialects= default= dd=none";
    }
    void readsCatalog() {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const TtsCatalog catalog = TtsCatalog::fromJson(parse(json));
        QString text = QStringLiteral("%1 %2 %3 %4 |")
                           .arg(int(catalog.enabled))
                           .arg(catalog.minSpeed)
                           .arg(catalog.maxSpeed)
                           .arg(int(catalog.fallback));
        for (const TtsLanguage &language : catalog.languages) {
            QStringList voices, dialects;
            for (const TtsVoice &v : language.voices) {
                voices << QStringLiteral("%1(%2,%3,%4)").arg(v.id, v.label, v.gender).arg(int(v.official));
            }
            for (const TtsDialect &d : language.dialects) {
                dialects << QStringLiteral("%1(%2,%3)").arg(d.id, d.label, d.style);
            }
            text += QStringLiteral(" %1 voices=%2 dialects=%3 default=%4 dd=%5")
                        .arg(language.code, voices.join(u','), dialects.join(u','), language.defaultVoice,
                             language.defaultDialect.value_or(QStringLiteral("none")));
        }
        QCOMPARE(text, expected);
    }

    void wrongTypesFailTheWholeRead_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("languages not a list") << QByteArray("{\"languages\":{}}");
        QTest::newRow("voices not a list") << QByteArray("{\"languages\":[{\"voices\":\"a\"}]}");
        QTest::newRow("dialects not a list") << QByteArray("{\"languages\":[{\"dialects\":3}]}");
        QTest::newRow("speed not an object") << QByteArray("{\"speed\":1}");
        QTest::newRow("maxChars not a number") << QByteArray("{\"maxChars\":\"500\"}");
        QTest::newRow("default speed not a number") << QByteArray("{\"speed\":{\"default\":\"1\"}}");
    }
    void wrongTypesFailTheWholeRead() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(JsonTypeException, TtsCatalog::fromJson(parse(json)));
    }

    void lookupsFallBackToTheFirst() {
        const TtsCatalog catalog = TtsCatalog::fromJson(
            parse("{\"languages\":[{\"code\":\"en\",\"voices\":[{\"id\":\"a\"},{\"id\":\"b\"}],\"dialects\":[{\"id\":\"x\"},"
                  "{\"id\":\"y\"}]},{\"code\":\"en\"},{\"code\":\"ru\"}]}"));
        QVERIFY(!catalog.language("fr"));
        const TtsLanguage en = *catalog.language("en");
        QCOMPARE(en.voices.size(), 2); // the first language with the code
        QCOMPARE(en.voice("b")->id, QStringLiteral("b"));
        QCOMPARE(en.voice("unknown")->id, QStringLiteral("a"));
        QCOMPARE(en.dialect("y")->id, QStringLiteral("y"));
        QCOMPARE(en.dialect("unknown")->id, QStringLiteral("x"));
        const TtsLanguage ru = *catalog.language("ru");
        QVERIFY(!ru.voice("a"));
        QVERIFY(!ru.dialect("x"));
    }

    // The packaged catalog stands in for the service: every interface language with its built-in voice,
    // Chinese with Mandarin first.
    void packagedCatalogCoversEveryLanguage() {
        QFile file(ReadAloudSettings::fallbackCatalogPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const TtsCatalog catalog = TtsCatalog::fromJson(parse(file.readAll()));
        QVERIFY(catalog.fallback);
        QVERIFY(catalog.enabled);
        QCOMPARE(catalog.languages.size(), AppLanguage::values().size());
        for (AppLanguage language : AppLanguage::values()) {
            const auto entry = catalog.language(language.code());
            QVERIFY2(entry, qPrintable(language.code()));
            QCOMPARE(entry->defaultVoice, ReadAloudSettings::builtInVoice(language.code()));
            QCOMPARE(entry->voice(entry->defaultVoice)->id, entry->defaultVoice);
        }
        const TtsLanguage chinese = *catalog.language("zh-CN");
        QVERIFY(chinese.dialects.size() > 1);
        QCOMPARE(chinese.dialects.first().id, QStringLiteral("mandarin"));
        QCOMPARE(chinese.defaultDialect, std::optional<QString>(QStringLiteral("mandarin")));
    }
};

QTEST_GUILESS_MAIN(TtsCatalogTest)
#include "tts_catalog_test.moc"
