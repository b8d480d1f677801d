#include "ui/features/article/story_pdf_actions.h"

#include "core/pdf/article_pdf_service.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTextBoundaryFinder>

#include <stdexcept>

namespace quorvane::ui {

namespace {

using Labels = QHash<QString, QString>;

Labels labels(const char *print, const char *exportPdf, const char *pdfExported, const char *pdfError,
              const char *printError) {
    return {{QStringLiteral("print"), QString::fromUtf8(print)},
            {QStringLiteral("exportPdf"), QString::fromUtf8(exportPdf)},
            {QStringLiteral("pdfExported"), QString::fromUtf8(pdfExported)},
            {QStringLiteral("pdfError"), QString::fromUtf8(pdfError)},
            {QStringLiteral("printError"), QString::fromUtf8(printError)}};
}

const QHash<QString, Labels> &actionLabels() {
    static const QHash<QString, Labels> table{
        {QStringLiteral("en"), labels("Print article", "Export PDF", "PDF saved", "PDF export failed", "Printing failed")},
        {QStringLiteral("zh-CN"), labels("打印文章", "导出 PDF", "PDF 已保存", "PDF 导出失败", "打印失败")},
        {QStringLiteral("ru"),
         labels("Печать статьи", "Экспорт PDF", "PDF сохранён", "Ошибка экспорта PDF", "Ошибка печати")},
        {QStringLiteral("fr"), labels("Imprimer l\u2019article", "Exporter en PDF", "PDF enregistré",
                                      "Échec de l\u2019export PDF", "Échec de l\u2019impression")},
        {QStringLiteral("de"), labels("Artikel drucken", "PDF exportieren", "PDF gespeichert", "PDF-Export fehlgeschlagen",
                                      "Drucken fehlgeschlagen")},
        {QStringLiteral("es"),
         labels("Imprimir artículo", "Exportar PDF", "PDF guardado", "Error al exportar PDF", "Error al imprimir")},
        {QStringLiteral("ar"), labels("طباعة المقال", "تصدير PDF", "تم حفظ PDF", "فشل تصدير PDF", "فشل الطباعة")},
        {QStringLiteral("hi"),
         labels("लेख प्रिंट करें", "PDF निर्यात करें", "PDF सहेजा गया", "PDF निर्यात विफल", "प्रिंटिंग विफल")},
        {QStringLiteral("ja"), labels("記事を印刷", "PDF を書き出す", "PDF を保存しました", "PDF の書き出しに失敗しました",
                                      "印刷に失敗しました")},
        {QStringLiteral("ko"), labels("기사 인쇄", "PDF 내보내기", "PDF 저장됨", "PDF 내보내기 실패", "인쇄 실패")},
        {QStringLiteral("ug"), labels("ماقالىنى بېسىش", "PDF چىقىرىش", "PDF ساقلاندى", "PDF چىقىرىش مەغلۇپ بولدى",
                                      "بېسىش مەغلۇپ بولدى")},
    };
    return table;
}

// Characters file systems refuse in names, the line breaks, and every other control character.
bool replacedInFileName(QChar c) {
    switch (c.unicode()) {
    case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        return true;
    default:
        return c.category() == QChar::Other_Control;
    }
}

// The longest start of `text` that fits in `maxBytes` of UTF-8 without splitting a character (a
// grapheme: a letter with its marks, a conjunct, a surrogate pair).
QString cutToUtf8Bytes(const QString &text, int maxBytes) {
    if (text.toUtf8().size() <= maxBytes) {
        return text;
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
        if (QStringView(text).left(next).toUtf8().size() > maxBytes) {
            break;
        }
        kept = next;
    }
    return text.left(kept);
}

ArticlePdfService::Environment environmentOf(const platform::Platform &platform) {
    return {.newHttpClient = platform.newHttpClient};
}

QString failure(AppLanguage language, const char *key, const std::exception &error) {
    return StoryPdfActions::_actionLabel(language, QString::fromLatin1(key)) + QStringLiteral(": ") +
           QString::fromUtf8(error.what());
}

} // namespace

QString StoryPdfActions::_actionLabel(AppLanguage language, const QString &key) {
    const auto &table = actionLabels();
    const auto entry = table.constFind(language.code());
    if (entry != table.cend()) {
        if (const auto text = entry->constFind(key); text != entry->cend()) {
            return *text;
        }
    }
    return table.value(QStringLiteral("en")).value(key);
}

QString StoryPdfActions::_pdfFileName(const NewsArticle &article, AppLanguage language) {
    const QString &title = article.textFor(language).title();
    QString name;
    name.reserve(title.size());
    bool inRun = false;
    for (const QChar c : title) {
        if (replacedInFileName(c)) {
            if (!inRun) {
                name.append(QLatin1Char('_'));
            }
            inRun = true;
        } else {
            name.append(c);
            inRun = false;
        }
    }
    name = cutToUtf8Bytes(name.trimmed(), kMaxFileNameBytes).trimmed();
    if (name.isEmpty()) {
        return QStringLiteral("Quorvane-") + article.id();
    }
    return name;
}

QString StoryPdfActions::printFolder(const platform::StandardFolders &folders) {
    const QString path = QDir(folders.cache()).filePath(QStringLiteral("print"));
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isDir())) {
        throw std::runtime_error("The print folder is not a folder of its own");
    }
    if (!info.exists() && !QDir().mkpath(path)) {
        throw std::runtime_error("The print folder could not be made");
    }
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        throw std::runtime_error("The print folder could not be made private");
    }
    return path;
}

void StoryPdfActions::writeFile(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error(file.errorString().toStdString());
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw std::runtime_error(reason.toStdString());
    }
}

QCoro::Task<std::optional<QString>> StoryPdfActions::exportPdf(NewsArticle article, AppLanguage language,
                                                               platform::Platform platform) {
    try {
        const QByteArray pdf = co_await ArticlePdfService::build(article, language, environmentOf(platform));
        if (!platform.saveDialog) {
            throw std::runtime_error("No save dialog is available");
        }
        // A named request: g++ 12 destroys a braced temporary inside a co_await expression twice.
        platform::SaveDialog::Request request{.suggestedName = _pdfFileName(article, language) + QStringLiteral(".pdf"),
                                              .filterLabel = QStringLiteral("PDF"),
                                              .extension = QStringLiteral("pdf")};
        const std::optional<QString> path = co_await platform.saveDialog->chooseSavePath(std::move(request));
        if (!path) {
            co_return std::nullopt;
        }
        writeFile(*path, pdf);
        co_return _actionLabel(language, QStringLiteral("pdfExported"));
    } catch (const std::exception &error) {
        co_return failure(language, "pdfError", error);
    }
}

QCoro::Task<std::optional<QString>> StoryPdfActions::printArticle(NewsArticle article, AppLanguage language,
                                                                  platform::Platform platform) {
    try {
        const QByteArray pdf = co_await ArticlePdfService::build(article, language, environmentOf(platform));
        if (!platform.folders || !platform.printAction) {
            throw std::runtime_error("Printing is not available");
        }
        const QString path =
            QDir(printFolder(*platform.folders)).filePath(_pdfFileName(article, language) + QStringLiteral(".pdf"));
        writeFile(path, pdf);
        co_await platform.printAction->printFile(path);
        co_return std::nullopt;
    } catch (const std::exception &error) {
        co_return failure(language, "printError", error);
    }
}

} // namespace quorvane::ui
