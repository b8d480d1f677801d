#include "core/pdf/article_pdf_service.h"

#include "core/pdf/pdf_document_info.h"
#include "core/pdf/pdf_page_flow.h"
#include "core/theme/print_colors.h"

#include <QBuffer>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <QCoroFuture>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QUrl>

namespace quorvane {

namespace {

const QString kBrand = QStringLiteral("QUORVANE");
constexpr qreal kMargin = 42;
constexpr qreal kHeaderGap = 14; // below the header row
constexpr qreal kFooterGap = 12; // above the footer row
constexpr qreal kPictureHeight = 210;
// The picture is kept at twice the resolution of the area it fills: sharp in print, small in the file.
constexpr qreal kPictureOversampling = 2;

QFont sized(QFont font, qreal points, bool bold = false) {
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The picture cut to the shape of its area (cover, centred) and scaled down to what the page needs.
QImage fitPicture(const QImage &image, QSizeF area) {
    if (image.isNull() || area.isEmpty()) {
        return {};
    }
    const QSize wanted = (area * kPictureOversampling).toSize();
    const QSize covered = image.size().scaled(wanted, Qt::KeepAspectRatioByExpanding);
    const bool shrink = covered.width() < image.width();
    const QImage scaled = shrink ? image.scaled(covered, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : image;
    const QSizeF shape = area.scaled(scaled.size(), Qt::KeepAspectRatio);
    const QRect crop(QPoint(int((scaled.width() - shape.width()) / 2), int((scaled.height() - shape.height()) / 2)),
                     shape.toSize());
    return scaled.copy(crop).convertToFormat(QImage::Format_RGB32);
}

void paintHeader(QPainter &painter, const QRectF &row, const QFont &base, AppLanguage language) {
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setFont(sized(base, 10, true));
    painter.setPen(QColor(print::brandBlue));
    painter.drawText(row, Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter, kBrand);
    painter.setFont(sized(base, 8));
    painter.setPen(QColor(print::secondary));
    painter.drawText(row, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter, language.nativeName());
}

void paintFooter(QPainter &painter, const QRectF &row, const QFont &base, int page, int pages) {
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setFont(sized(base, 8));
    painter.setPen(QColor(print::secondary));
    painter.drawText(row, Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter, kBrand);
    painter.drawText(row, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter,
                     QStringLiteral("%1 / %2").arg(page).arg(pages));
}

qreal rowHeight(const QFont &font, QPaintDevice *device) { return QFontMetricsF(font, device).height(); }

} // namespace

QString ArticlePdfService::metaLine(const NewsArticle &article) {
    const QString time = article.publishedAt().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return QStringLiteral("QUORVANE · ") + time.left(16);
}

QString ArticlePdfService::closingLine(const NewsArticle &article) {
    const QUrl web(QStringLiteral(QUORVANE_WEB_ADDRESS));
    const QString domain = web.host().isEmpty() ? QStringLiteral(QUORVANE_WEB_ADDRESS) : web.host();
    return domain + QStringLiteral(" · ") + article.id();
}

QCoro::Task<QByteArray> ArticlePdfService::build(NewsArticle article, AppLanguage language, Environment environment) {
    const std::optional<QImage> image = co_await _loadImage(article.imageUrl(), environment);
    // Fonts are registered here, on the thread that owns the font database; laying out and painting the
    // pages then runs on the pool and gives back the bytes or the writer's error.
    const std::optional<QFont> font = PdfFonts::_loadFont(language, environment.fonts);
    struct Outcome {
        QByteArray pdf;
        QString error;
    };
    auto promise = std::make_shared<QPromise<Outcome>>();
    QFuture<Outcome> future = promise->future();
    const QDateTime now = QDateTime::currentDateTime();
    promise->start();
    QThreadPool::globalInstance()->start([promise, article, language, image, font, now] {
        Outcome outcome;
        try {
            outcome.pdf = renderWith(article, language, image, font, now);
        } catch (const std::exception &error) {
            outcome.error = QString::fromUtf8(error.what());
        } catch (...) {
            outcome.error = QStringLiteral("The PDF writer failed");
        }
        promise->addResult(std::move(outcome));
        promise->finish();
    });
    const Outcome outcome = co_await future;
    if (!outcome.error.isNull()) {
        throw std::runtime_error(outcome.error.toStdString());
    }
    co_return outcome.pdf;
}

QByteArray ArticlePdfService::render(const NewsArticle &article, AppLanguage language, const std::optional<QImage> &image,
                                     const PdfFonts::Sources &fonts, const QDateTime &now) {
    return renderWith(article, language, image, PdfFonts::_loadFont(language, fonts), now);
}

QByteArray ArticlePdfService::renderWith(const NewsArticle &article, AppLanguage language,
                                         const std::optional<QImage> &image, const std::optional<QFont> &font,
                                         const QDateTime &now) {
    const ArticleText &text = article.textFor(language);
    // One family for regular and bold text; without one, Qt's default font (and its fallbacks).
    const QFont base = font.value_or(QFont(QStringLiteral("Helvetica")));
    const Qt::LayoutDirection direction = language.rtl() ? Qt::RightToLeft : Qt::LeftToRight;

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(72); // one unit is one point
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point));
        writer.setTitle(text.title());
        writer.setCreator(kBrand);

        const QRectF area(QPointF(0, 0), writer.pageLayout().paintRect(QPageLayout::Point).size());
        const qreal headerHeight = rowHeight(sized(base, 10, true), &writer);
        const qreal footerHeight = rowHeight(sized(base, 8), &writer);
        const qreal bodyTop = headerHeight + kHeaderGap;
        const qreal bodyHeight = area.height() - bodyTop - footerHeight - kFooterGap;

        PdfPageFlow flow(area.width(), direction, &writer);
        const QColor ink(print::text);
        flow.addText(text.title(), sized(base, 24, true), ink, 4);
        flow.addGap(12);
        flow.addText(metaLine(article), sized(base, 9), QColor(print::secondary), 0);
        if (!text.summary().trimmed().isEmpty()) {
            flow.addGap(14);
            flow.addBoxedText(text.summary(), sized(base, 11), ink, 3, QColor(print::summaryBox), 4, 10);
        }
        if (image && !image->isNull()) {
            flow.addGap(14);
            flow.addPicture(fitPicture(*image, QSizeF(area.width(), kPictureHeight)), kPictureHeight, 5);
        }
        flow.addGap(16);
        for (const QString &paragraph : text.paragraphs()) {
            flow.addText(paragraph, sized(base, 11), ink, 4);
            flow.addGap(9);
        }
        flow.addGap(18);
        flow.addText(closingLine(article), sized(base, 8), QColor(print::closing), 0);
        flow.paginate(bodyHeight);

        QPainter painter;
        if (!painter.begin(&writer)) {
            throw std::runtime_error("The PDF writer could not start a page");
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const int pages = flow.pageCount();
        for (int page = 0; page < pages; ++page) {
            if (page > 0 && !writer.newPage()) {
                throw std::runtime_error("The PDF writer could not add a page");
            }
            paintHeader(painter, QRectF(0, 0, area.width(), headerHeight), base, language);
            flow.paintPage(painter, page, QPointF(0, bodyTop));
            paintFooter(painter, QRectF(0, area.height() - footerHeight, area.width(), footerHeight), base, page + 1,
                        pages);
        }
        if (!painter.end()) {
            throw std::runtime_error("The PDF writer could not finish the document");
        }
    }
    if (bytes.isEmpty()) {
        throw std::runtime_error("The PDF writer produced nothing");
    }
    return withDocumentInfo(bytes, {.title = text.title(), .author = kBrand, .created = now});
}

QCoro::Task<std::optional<QImage>> ArticlePdfService::_loadImage(QString address, Environment environment) {
    if (!address.startsWith(QLatin1String("http://")) && !address.startsWith(QLatin1String("https://"))) {
        co_return std::nullopt;
    }
    const QUrl url(address);
    if (!url.isValid() || url.host().isEmpty() || !environment.newHttpClient) {
        co_return std::nullopt;
    }
    platform::HttpRequest request;
    request.url = url;
    request.timeout = environment.imageTimeout;
    // A larger answer is cut off while it arrives.
    request.maxBodyBytes = kMaxImageBytes;
    platform::HttpResponse response;
    try {
        const std::unique_ptr<platform::HttpTransport> http = environment.newHttpClient();
        response = co_await http->send(std::move(request));
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    if (response.status != 200 || response.body.isEmpty() || response.body.size() > kMaxImageBytes) {
        co_return std::nullopt;
    }
    QImage image;
    if (!image.loadFromData(response.body)) {
        co_return std::nullopt;
    }
    co_return image;
}

} // namespace quorvane
