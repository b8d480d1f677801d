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
        QTest::addColumn<QString>("expectedCountry"); // empty: the code alone, no country part
        QTest::newRow("zh-CN") << int(AppLanguage::Chinese) << QLocale::Chinese << QStringLiteral("CN");
        QTest::newRow("ug has no country") << int(AppLanguage::Uyghur) << QLocale::Uyghur << QString();
        QTest::newRow("ar has no country") << int(AppLanguage::Arabic) << QLocale::Arabic << QString();
    }

    void localeSplitsTheCode() {
        QFETCH(int, language);
        QFETCH(QLocale::Language, expectedLanguage);
        QFETCH(QString, expectedCountry);
        const AppLanguage app{AppLanguage::Value(language)};
        const QLocale locale = app.locale();
        QCOMPARE(locale.language(), expectedLanguage);
        if (expectedCountry.isEmpty()) {
            // Qt fills in a likely territory for a bare language; the locale names none of its own.
            QCOMPARE(locale.bcp47Name(), app.code());
        } else {
            QCOMPARE(QLocale::territoryToCode(locale.territory()), expectedCountry);
            QCOMPARE(locale.name(), app.code().replace(u'-', u'_'));
        }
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
