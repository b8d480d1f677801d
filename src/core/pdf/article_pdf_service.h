#pragma once

#include "core/models/app_language.h"
#include "core/models/news.h"
#include "core/pdf/pdf_fonts.h"
#include "platform/http_transport.h"

#include <QByteArray>
#include <QImage>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quorvane {

// Renders one story in one language as the bytes of an A4 PDF document: a header and footer on every
// page ("QUORVANE", the language's name, "page / pages"), then the title, a meta line, the summary in a
// shaded box, the cover picture and the paragraphs, right to left for Arabic and Uyghur. Holds no state.
//
// A missing font or picture never fails the document: the text falls back to the default font and the
// picture is left out. Failures of the PDF writer itself (std::exception) reach the caller.
class ArticlePdfService {
public:
    struct Environment {
        // The HTTP client the cover picture is fetched with; none: no picture.
        std::function<std::unique_ptr<platform::HttpTransport>()> newHttpClient;
        std::chrono::milliseconds imageTimeout{10000};
        PdfFonts::Sources fonts;
    };

    // The largest cover picture taken; a larger answer counts as no picture.
    static constexpr qsizetype kMaxImageBytes = 12 * 1024 * 1024;

    // Fetches the picture, then lays out and paints the pages on the thread pool.
    static QCoro::Task<QByteArray> build(NewsArticle article, AppLanguage language, Environment environment);

    // The document for a story whose picture is already at hand (none: without one), on the calling
    // thread, which must be the one that registers fonts (the GUI thread).
    static QByteArray render(const NewsArticle &article, AppLanguage language, const std::optional<QImage> &image,
                             const PdfFonts::Sources &fonts = {}, const QDateTime &now = QDateTime::currentDateTime());
    // The same with the font already chosen (none: the default font); safe on any thread.
    static QByteArray renderWith(const NewsArticle &article, AppLanguage language, const std::optional<QImage> &image,
                                 const std::optional<QFont> &font, const QDateTime &now);

    // The cover picture: only http(s) addresses with a host, one plain GET with the time-out; status 200
    // with a body that decodes gives the picture, anything else none.
    static QCoro::Task<std::optional<QImage>> _loadImage(QString address, Environment environment);

    // The meta line: "QUORVANE · " and the publication time in local time, to the minute.
    static QString metaLine(const NewsArticle &article);
    // The closing line: the product's domain name, " · " and the story's id.
    static QString closingLine(const NewsArticle &article);
};

} // namespace quorvane
