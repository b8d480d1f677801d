#pragma once

#include "core/models/app_language.h"
#include "core/models/news.h"
#include "platform/platform.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace quorvane::ui {

// Export of a story as a PDF file and printing it: the labels of the two actions and their messages
// (a table of their own, not the translation tables), the file name, the save dialog and the hand-over
// to the system's print action. The reading view runs the actions and shows the message they give.
class StoryPdfActions {
public:
    // The longest base name in UTF-8 bytes: with ".pdf" and a save file's temporary suffix it stays well
    // below the 255 bytes most file systems allow.
    static constexpr int kMaxFileNameBytes = 200;

    // The text of `key` (print, exportPdf, pdfExported, pdfError, printError) in the language, else in
    // English.
    static QString _actionLabel(AppLanguage language, const QString &key);
    // The file's base name from the story's title in the language: runs of characters that file systems
    // refuse or that are control characters become one "_", blanks at both ends go, the name is cut to
    // kMaxFileNameBytes at a character boundary; an empty result gives "Quorvane-<id>".
    static QString _pdfFileName(const NewsArticle &article, AppLanguage language);

    // Builds the PDF, asks where to save it and writes it there. Gives the message to show: "PDF saved",
    // or the error label with the error's text; none when the reader cancelled the dialog.
    static QCoro::Task<std::optional<QString>> exportPdf(NewsArticle article, AppLanguage language,
                                                         platform::Platform platform);
    // Builds the PDF, writes it into the private print folder and starts the system's print action on
    // it. Gives the error message to show, none on success.
    static QCoro::Task<std::optional<QString>> printArticle(NewsArticle article, AppLanguage language,
                                                            platform::Platform platform);

    // The folder print copies go to: "print" in the per-user cache folder, readable only by its owner
    // (0700). Throws std::runtime_error when it cannot be made private.
    static QString printFolder(const platform::StandardFolders &folders);
    // Writes `bytes` to `path` through a temporary file renamed over it, so a failure never leaves a torn
    // file under the name. Throws std::runtime_error with the reason.
    static void writeFile(const QString &path, const QByteArray &bytes);
};

} // namespace quorvane::ui
