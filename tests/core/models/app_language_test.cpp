#include "core/models/app_language.h"

#include <QTest>

using namespace quorvane;

class AppLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void fromCode_data() {
        QTest::addColumn<bool>("given");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing given") << false << QString() << "zh-CN";
        QTest::newRow("exact zh-CN") << true << "zh-CN" << "zh-CN";
        QTest::newRow("bare zh is not Chinese") << true << "zh" << "en";
        QTest::newRow("case matters") << true << "AR" << "en";
        QTest::newRow("empty text") << true << "" << "en";
        QTest::newRow("uyghur") << true << "ug" << "ug";
    }

    void fromCode() {
        QFETCH(bool, given);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        const AppLanguage language = given ? AppLanguage::fromCode(QStringView(code)) : AppLanguage::fromCode(std::nullopt);
        QCOMPARE(language.code(), expected);
    }

    void localeSplitsTheCode_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QLocale::Language>("expectedLanguage");
        QTest::addColumn<QLocale::Territory>("expectedTerritory");
        QTest::newRow("zh-CN") << int(AppLanguage::Chinese) << QLocale::Chinese << QLocale::China;
        QTest::newRow("ug has no country") << int(AppLanguage::Uyghur) << QLocale::Uyghur << QLocale::China;
        QTest::newRow("ar") << int(AppLanguage::Arabic) << QLocale::Arabic << QLocale::Egypt;
    }

    void localeSplitsTheCode() {
        QFETCH(int, language);
        QFETCH(QLocale::Language, expectedLanguage);
        QFETCH(QLocale::Territory, expectedTerritory);
        const QLocale locale = AppLanguage(AppLanguage::Value(language)).locale();
        QCOMPARE(locale.language(), expectedLanguage);
        // A code without a country takes the language's default territory.
        QCOMPARE(locale.territory(), expectedTerritory);
    }

    void selectableLeavesOutArabicOnly() {
        const auto &offered = AppLanguage::selectable();
        QCOMPARE(offered.size(), 10);
        QVERIFY(!offered.contains(AppLanguage::Arabic));
        QCOMPARE(offered.first(), AppLanguage(AppLanguage::Chinese));
        QCOMPARE(offered.last(), AppLanguage(AppLanguage::Uyghur));
    }

    void rightToLeftAndFlags() {
        QStringList rtl;
        for (AppLanguage language : AppLanguage::values()) {
            if (language.rtl()) {
                rtl << language.code();
            }
        }
        QCOMPARE(rtl, (QStringList{"ar", "ug"}));
        QCOMPARE(AppLanguage(AppLanguage::Uyghur).flagAsset(), QStringLiteral("assets/flags/cn.png"));
        QCOMPARE(AppLanguage(AppLanguage::English).flagAsset(), QStringLiteral("assets/flags/gb.png"));
    }
};

QTEST_GUILESS_MAIN(AppLanguageTest)
#include "app_language_test.moc"
