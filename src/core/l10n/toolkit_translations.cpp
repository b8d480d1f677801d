#include "core/l10n/toolkit_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace quorvane {

namespace {

// Names the one translator this file installs, so the next call finds and replaces it.
constexpr char kTranslatorName[] = "quorvane.toolkitTranslations";

} // namespace

QString toolkitTranslationFile(AppLanguage language, const QString &folder) {
    const QString dir = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // Qt names its files by language and country joined with "_": qtbase_zh_CN.qm, qtbase_ru.qm.
    QString code = language.code();
    code.replace(u'-', u'_');
    const QString path = QDir(dir).filePath(QStringLiteral("qtbase_") + code + QStringLiteral(".qm"));
    return QFileInfo::exists(path) ? path : QString();
}

bool installToolkitTranslations(AppLanguage language) {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        return false;
    }
    const auto installed = app->findChildren<QTranslator *>(QLatin1String(kTranslatorName), Qt::FindDirectChildrenOnly);
    for (QTranslator *previous : installed) {
        QCoreApplication::removeTranslator(previous);
        delete previous;
    }
    const QString file = toolkitTranslationFile(language);
    if (file.isEmpty()) {
        return false;
    }
    auto *translator = new QTranslator(app);
    translator->setObjectName(QLatin1String(kTranslatorName));
    if (!translator->load(file) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace quorvane
