// Building the PDF of a long story (20 paragraphs and a cover picture) in Chinese and in English: line
// breaking, page breaking, painting with font subsetting, and the document-information pass.

#include "core/data/demo_articles.h"
#include "core/pdf/article_pdf_service.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace quorvane;

namespace {

NewsArticle longStory() {
    const NewsArticle &demo = demoArticles().constFirst();
    ArticleTexts texts;
    for (const auto &[code, text] : demo.texts()) {
        QStringList paragraphs;
        for (int i = 0; i < 20; ++i) {
            paragraphs.append(text.paragraphs().value(i % text.paragraphs().size()));
        }
        texts.insert(code, ArticleText({.title = text.title(), .summary = text.summary(), .paragraphs = paragraphs}));
    }
    return NewsArticle({.id = QStringLiteral("bench-story"),
                        .category = demo.category(),
                        .publishedAt = demo.publishedAt(),
                        .source = demo.source(),
                        .texts = texts});
}

// A photo-sized cover (1600 × 1000) with some detail, as a decoded picture.
QImage cover() {
    QImage image(1600, 1000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1600, 1000);
    gradient.setColorAt(0, QColor(30, 80, 160));
    gradient.setColorAt(1, QColor(220, 140, 60));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 200; ++i) {
        painter.setPen(QColor::fromHsv((i * 37) % 360, 200, 220));
        painter.drawEllipse(QPoint((i * 97) % 1600, (i * 53) % 1000), 20 + i % 60, 10 + i % 40);
    }
    return image;
}

void buildPdf(benchmark::State &state, AppLanguage language) {
    const NewsArticle story = longStory();
    const QImage picture = cover();
    benchmark::DoNotOptimize(ArticlePdfService::render(story, language, picture)); // fonts registered once
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = ArticlePdfService::render(story, language, picture);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pdf_kB"] = double(bytes) / 1024;
}

} // namespace

BENCHMARK_CAPTURE(buildPdf, chinese, AppLanguage(AppLanguage::Chinese))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buildPdf, english, AppLanguage(AppLanguage::English))->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
