// Story PDFs checked with the poppler tools: document information, pages and their footers, embedded
// fonts per script, right-to-left pages, the summary box and the cover picture over the fake back end.

#include "core/data/demo_articles.h"
#include "core/pdf/article_pdf_service.h"
#include "core/pdf/pdf_fonts.h"
#include "platform/qt_http_transport.h"

#include "fake_back_end.h"
#include "pdf_tools.h"
#include "run_task.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

using namespace quorvane;
using namespace std::chrono_literals;
using quorvane::testing::FakeBackEnd;
using quorvane::testing::PdfTools;
using quorvane::testing::runTask;

namespace {

const NewsArticle &demoStory() { return demoArticles().constFirst(); }

// A story in every language of the demo story, with 20 paragraphs, a summary and a picture address.
NewsArticle longStory(const QString &imageUrl, const QString &summary = {}) {
    ArticleTexts texts;
    for (const auto &[code, text] : demoStory().texts()) {
        QStringList paragraphs;
        for (int i = 0; i < 20; ++i) {
            paragraphs.append(text.paragraphs().value(i % text.paragraphs().size()) + QLatin1Char(' ') +
                              text.paragraphs().value((i + 1) % text.paragraphs().size()));
        }
        texts.insert(code, ArticleText({.title = text.title(),
                                        .summary = summary.isNull() ? text.summary() : summary,
                                        .paragraphs = paragraphs}));
    }
    return NewsArticle({.id = QStringLiteral("long-story"),
                        .category = demoStory().category(),
                        .imageUrl = imageUrl,
                        .publishedAt = QDateTime(QDate(2026, 3, 14), QTime(8, 5, 30)),
                        .source = QStringLiteral("Wire"),
                        .texts = texts});
}

// A 16:10 picture: blue above, a red band through the middle, green below.
QImage stripedPicture() {
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 200));
    for (int y = 70; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            image.setPixelColor(x, y, y < 130 ? QColor(200, 40, 40) : QColor(40, 160, 60));
        }
    }
    return image;
}

QByteArray pngBytes() {
    const QImage image = stripedPicture();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

ArticlePdfService::Environment environment(std::chrono::milliseconds timeout = 10s) {
    return {.newHttpClient = [] { return std::make_unique<platform::QtHttpTransport>(); }, .imageTimeout = timeout};
}

// pdffonts rows: name, type, encoding, emb, sub, uni.
QStringList fontRows(const PdfTools &tools) { return tools.fonts().split(QLatin1Char('\n')).mid(2, -1).filter(QRegularExpression(QStringLiteral("\\S"))); }

} // namespace

class ArticlePdfServiceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!PdfTools::available()) {
            QSKIP("poppler-utils are not installed");
        }
    }

    void longStoryRunsOverPagesWithInformationAndFooters() {
        const QByteArray pdf = ArticlePdfService::render(longStory({}), AppLanguage::English, std::nullopt);
        PdfTools tools(pdf);
        QCOMPARE(tools.infoEntry(QStringLiteral("Author")), QStringLiteral("QUORVANE"));
        QCOMPARE(tools.infoEntry(QStringLiteral("Title")), demoStory().textFor(AppLanguage::English).title());
        QVERIFY2(tools.infoEntry(QStringLiteral("Page size")).contains(QLatin1String("(A4)")), qPrintable(tools.info()));
        QVERIFY(!tools.infoEntry(QStringLiteral("CreationDate")).isEmpty());
        QVERIFY(!tools.infoEntry(QStringLiteral("Producer")).isEmpty());
        const int pages = tools.infoEntry(QStringLiteral("Pages")).toInt();
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        for (int page = 1; page <= pages; ++page) {
            // The footer's narrow blanks do not survive text extraction: compare without blanks.
            const QString text = tools.pageText(page).simplified().remove(QLatin1Char(' '));
            QVERIFY2(text.endsWith(QStringLiteral("%1/%2").arg(page).arg(pages)), qPrintable(text.right(40)));
            QVERIFY(text.startsWith(QLatin1String("QUORVANE")));
        }
        // The closing line ends the last page's body, and every paragraph made it onto some page.
        QString all;
        for (int page = 1; page <= pages; ++page) {
            all += tools.pageText(page).remove(QLatin1Char(' '));
        }
        QVERIFY(all.contains(QStringLiteral("www.quorvane.com·long-story")));
        QVERIFY(all.contains(QStringLiteral("QUORVANE·2026-03-1408:05")));
        const NewsArticle story = longStory({});
        for (const QString &paragraph : story.textFor(AppLanguage::English).paragraphs()) {
            // Compatibility decomposition undoes the ligatures (ﬃ) of the extracted text.
            QVERIFY(all.normalized(QString::NormalizationForm_KC).simplified().remove(QLatin1Char(' ')).contains(
                QString(paragraph).remove(QLatin1Char(' ')).left(60)));
        }
    }

    // The script fonts are embedded as TrueType subsets, never drawn as outlines (Type 3).
    void embedsTheFontOfTheScript_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("font");
        QTest::addColumn<bool>("plainText"); // unshaped script: the title comes back out as text
        QTest::newRow("zh-CN: the CJK asset") << "zh-CN" << "DroidSansFallback" << true;
        QTest::newRow("ja: the CJK asset") << "ja" << "DroidSansFallback" << true;
        QTest::newRow("ug: the Uyghur asset") << "ug" << "UKIJEkran" << false;
        QTest::newRow("ar: a system Arabic font") << "ar" << "" << false;
        QTest::newRow("hi: a system Devanagari font") << "hi" << "" << false;
        QTest::newRow("ko: a system Korean font") << "ko" << "" << true;
        QTest::newRow("ru: a system Latin and Cyrillic font") << "ru" << "" << true;
        QTest::newRow("en: a system Latin font") << "en" << "" << true;
    }
    void embedsTheFontOfTheScript() {
        QFETCH(QString, code);
        QFETCH(QString, font);
        QFETCH(bool, plainText);
        const AppLanguage language = AppLanguage::fromCode(QStringView(code));
        const QByteArray pdf = ArticlePdfService::render(longStory({}), language, stripedPicture());
        PdfTools tools(pdf);
        tools.keepAs(code);
        const QStringList rows = fontRows(tools);
        QVERIFY(!rows.isEmpty());
        for (const QString &row : rows) {
            QVERIFY2(!row.contains(QLatin1String("Type 3")), qPrintable(row));
            QVERIFY2(row.contains(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+\\S+\\s+CID TrueType\\s+Identity-H\\s+yes\\s+yes\\s+yes"))), qPrintable(row));
        }
        if (font.isEmpty()) {
            // The family fontconfig found for the script is the one the text is set in.
            const std::optional<QFont> system = PdfFonts::_loadFont(language);
            if (!system) {
                QSKIP("No font of this script is installed");
            }
            font = system->family().remove(QLatin1Char(' '));
        }
        QVERIFY2(rows.filter(font).size() >= 1, qPrintable(rows.join(QLatin1Char('\n'))));
        if (plainText) {
            QVERIFY(tools.pageText(1).simplified().contains(
                demoStory().textFor(language).title().simplified().section(QLatin1Char(' '), 0, 0)));
        }
    }

    // build() paints on the thread pool: the fonts registered before it are the ones embedded.
    void buildOnThePoolEmbedsTheRegisteredFonts_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("font");
        QTest::newRow("zh-CN") << "zh-CN" << "DroidSansFallback";
        QTest::newRow("ug") << "ug" << "UKIJEkran";
    }
    void buildOnThePoolEmbedsTheRegisteredFonts() {
        QFETCH(QString, code);
        QFETCH(QString, font);
        const QByteArray pdf = runTask(ArticlePdfService::build(demoStory(), AppLanguage::fromCode(QStringView(code)), {}));
        PdfTools tools(pdf);
        QVERIFY2(fontRows(tools).filter(font).size() == 1, qPrintable(tools.fonts()));
    }

    // Without any system font (or without the Uyghur asset) the story still renders.
    void missingFontsFallBack_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("withoutAssets");
        QTest::newRow("ko without a Korean font") << "ko" << false;
        QTest::newRow("en without a Latin font") << "en" << false;
        QTest::newRow("ug without its asset and tahoma") << "ug" << true;
    }
    void missingFontsFallBack() {
        QFETCH(QString, code);
        QFETCH(bool, withoutAssets);
        const AppLanguage language = AppLanguage::fromCode(QStringView(code));
        PdfFontSources sources{.locateSystemFont = [](const QString &) -> std::optional<QString> { return std::nullopt; }};
        if (withoutAssets) {
            sources.assetRoot = QStringLiteral("/nonexistent");
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^PDF font load error: ")));
        }
        QVERIFY(!PdfFonts::_loadFont(language, sources));
        const QByteArray pdf = ArticlePdfService::render(demoStory(), language, std::nullopt, sources);
        PdfTools tools(pdf);
        QCOMPARE(tools.infoEntry(QStringLiteral("Pages")), QStringLiteral("1"));
        QVERIFY(tools.pageText(1).remove(QLatin1Char(' ')).contains(QLatin1String("1/1")));
    }

    void uyghurWithoutItsAssetUsesTheArabicSystemFont() {
        PdfFontSources sources{.locateSystemFont = [](const QString &name) -> std::optional<QString> {
                                   if (name == QLatin1String("tahoma.ttf")) {
                                       return QStringLiteral("/usr/share/fonts/truetype/fonts-ukij-uyghur/UKIJEkran.ttf");
                                   }
                                   return std::nullopt;
                               },
                               .assetRoot = QStringLiteral("/nonexistent")};
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^PDF font load error: ")));
        const std::optional<QFont> font = PdfFonts::_loadFont(AppLanguage::Uyghur, sources);
        QVERIFY(font);
        QCOMPARE(font->family(), QStringLiteral("UKIJ Ekran"));
    }

    // Right-to-left languages set the body flush right, the others flush left; the header stays left to
    // right in all of them.
    void bodyAlignsToTheStartOfTheLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
        QTest::newRow("ug") << "ug";
    }
    void bodyAlignsToTheStartOfTheLanguage() {
        QFETCH(QString, code);
        const AppLanguage language = AppLanguage::fromCode(QStringView(code));
        PdfTools tools(ArticlePdfService::render(demoStory(), language, std::nullopt));
        // The title's first line in 18 dpi pixels: its ink must touch the start margin's side.
        const QImage page = tools.pageImage(1, 36);
        QVERIFY(!page.isNull());
        const qreal scale = 36.0 / 72.0;
        const int top = int((42 + 28) * scale);    // below the header row
        const int bottom = int((42 + 52) * scale); // within the title's first line
        int left = page.width();
        int right = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (qGray(page.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        QVERIFY2(right > left, "the title's first line is blank");
        const int leftMargin = int(42 * scale);
        const int rightMargin = page.width() - int(42 * scale);
        if (language.rtl()) {
            QVERIFY2(right >= rightMargin - 3, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
        } else {
            QVERIFY2(left <= leftMargin + 3, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
        }
    }

    void blankSummaryHasNoShadedBox_data() {
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("box");
        QTest::newRow("summary") << "A summary of the story." << true;
        QTest::newRow("blank summary") << " \n\t " << false;
    }
    void blankSummaryHasNoShadedBox() {
        QFETCH(QString, summary);
        QFETCH(bool, box);
        PdfTools tools(ArticlePdfService::render(longStory({}, summary), AppLanguage::English, std::nullopt));
        const QImage page = tools.pageImage(1, 36);
        // A box is a long run of its grey in a row; antialiased text edges give only short ones.
        int longestRun = 0;
        for (int y = 0; y < page.height(); ++y) {
            int run = 0;
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                const bool grey = std::abs(c.red() - 245) <= 1 && std::abs(c.green() - 245) <= 1 &&
                                  std::abs(c.blue() - 245) <= 1;
                run = grey ? run + 1 : 0;
                longestRun = std::max(longestRun, run);
            }
        }
        QCOMPARE(longestRun > page.width() / 2, box);
    }

    // Only http(s) addresses are fetched, and any failure leaves the picture out.
    void coverPicture_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("kind"); // 0 picture, 1 404, 2 silent, 3 not a picture, 4 too large
        QTest::addColumn<int>("hits");
        QTest::addColumn<bool>("shown");
        QTest::newRow("picture") << "/cover.png" << 0 << 1 << true;
        QTest::newRow("404") << "/cover.png" << 1 << 1 << false;
        QTest::newRow("silent server") << "/cover.png" << 2 << 1 << false;
        QTest::newRow("not a picture") << "/cover.png" << 3 << 1 << false;
        QTest::newRow("over the size cap") << "/cover.png" << 4 << 1 << false;
        QTest::newRow("file address") << "file:///etc/hostname" << 0 << 0 << false;
        QTest::newRow("ftp address") << "ftp://127.0.0.1/cover.png" << 0 << 0 << false;
        QTest::newRow("no address") << "" << 0 << 0 << false;
    }
    void coverPicture() {
        QFETCH(QString, address);
        QFETCH(int, kind);
        QFETCH(int, hits);
        QFETCH(bool, shown);
        FakeBackEnd backEnd;
        FakeBackEnd::Reply reply = FakeBackEnd::rawReply(pngBytes(), 200, "image/png");
        if (kind == 1) {
            reply = FakeBackEnd::rawReply("missing", 404, "text/plain");
        } else if (kind == 2) {
            reply.mode = FakeBackEnd::Mode::NeverAnswer;
        } else if (kind == 3) {
            reply = FakeBackEnd::rawReply("<html>not a picture</html>", 200, "text/html");
        } else if (kind == 4) {
            reply = FakeBackEnd::rawReply(pngBytes() + QByteArray(ArticlePdfService::kMaxImageBytes, '\0'), 200,
                                          "image/png");
        }
        backEnd.on("GET", QStringLiteral("/cover.png"), reply);
        const QString url = address.startsWith(QLatin1Char('/')) ? backEnd.baseAddress() + address : address;
        const QByteArray pdf =
            runTask(ArticlePdfService::build(longStory(url), AppLanguage::English, environment(300ms)));
        QCOMPARE(backEnd.requestsTo(QStringLiteral("/cover.png")).size(), hits);
        PdfTools tools(pdf);
        const int images = tools.images().split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^\\s*1\\s"))).size();
        QCOMPARE(images > 0, shown);
        QVERIFY(tools.pageText(1).remove(QLatin1Char(' ')).contains(QLatin1String("1/")));
    }
};

QTEST_MAIN(ArticlePdfServiceTest)
#include "article_pdf_service_test.moc"
