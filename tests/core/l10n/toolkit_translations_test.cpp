#include "core/l10n/toolkit_translations.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace quorvane;

namespace {

// A text of Qt's standard dialog buttons.
QString cancelText() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

int installedToolkitTranslators() {
    return int(QCoreApplication::instance()->findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly).size());
}

} // namespace

class ToolkitTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void fileForALanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("language and country") << "zh-CN" << "qtbase_zh_CN.qm";
        QTest::newRow("language alone") << "ru" << "qtbase_ru.qm";
        QTest::newRow("not shipped: Hindi") << "hi" << "";
        QTest::newRow("not shipped: Uyghur") << "ug" << "";
    }

    void fileForALanguage() {
        QFETCH(QString, code);
        QFETCH(QString, fileName);
        const QString file = toolkitTranslationFile(AppLanguage::fromCode(QStringView(code)));
        QCOMPARE(QFileInfo(file).fileName(), fileName);
    }

    void emptyFolderHasNone() {
        QTemporaryDir folder;
        QCOMPARE(toolkitTranslationFile(AppLanguage::Russian, folder.path()), QString());
    }

    void eachInstallReplacesThePrevious() {
        QCOMPARE(cancelText(), QStringLiteral("Cancel"));

        QVERIFY(installToolkitTranslations(AppLanguage::Russian));
        QCOMPARE(cancelText(), QStringLiteral("Отмена"));

        QVERIFY(installToolkitTranslations(AppLanguage::Chinese));
        QCOMPARE(cancelText(), QStringLiteral("取消"));
        QCOMPARE(installedToolkitTranslators(), 1);

        // Qt ships nothing for Uyghur: the Chinese texts must not linger.
        QVERIFY(!installToolkitTranslations(AppLanguage::Uyghur));
        QCOMPARE(cancelText(), QStringLiteral("Cancel"));
        QCOMPARE(installedToolkitTranslators(), 0);
    }
};

QTEST_GUILESS_MAIN(ToolkitTranslationsTest)
#include "toolkit_translations_test.moc"
