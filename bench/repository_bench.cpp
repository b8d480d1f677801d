// The cost of the content repository's queries over one full feed page (100 stories), as the screens
// run them on every build. Nothing is cached, so each figure is the whole cost of one call.

#include "core/data/content_repository.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace quorvane;

namespace {

const QStringList kWords{"global", "climate", "rail", "market", "city", "ocean", "science", "reader", "culture",
                         "health", "trade",   "energy", "school", "summit", "space", "travel"};

// A sentence of `count` words picked from the word list, deterministic per seed.
QString sentence(int seed, int count) {
    QStringList words;
    for (int i = 0; i < count; ++i) {
        words << kWords[(seed * 7 + i * 3) % kWords.size()];
    }
    QString text = words.join(u' ');
    text[0] = text[0].toUpper();
    return text + u'.';
}

ArticleText textFor(int story, int variant) {
    QStringList paragraphs;
    for (int p = 0; p < 3; ++p) {
        QString paragraph;
        for (int s = 0; s < 6; ++s) {
            paragraph += sentence(story + variant + p * 5 + s, 12) + u' ';
        }
        paragraphs << paragraph.trimmed();
    }
    return ArticleText({.title = sentence(story + variant, 8),
                        .summary = sentence(story + variant + 1, 20),
                        .paragraphs = paragraphs,
                        .tags = {kWords[story % kWords.size()], kWords[(story + 5) % kWords.size()],
                                 kWords[(story + 9) % kWords.size()]}});
}

// 100 stories in feed order, published over the last four days in no particular order; every story in
// Chinese and English, every third also in Russian.
ContentRepository hundredStories() {
    const QDateTime now = QDateTime::currentDateTime();
    QList<NewsArticle> stories;
    for (int i = 0; i < 100; ++i) {
        ArticleTexts texts{{"zh-CN", textFor(i, 1)}, {"en", textFor(i, 0)}};
        if (i % 3 == 0) {
            texts.insert("ru", textFor(i, 2));
        }
        stories << NewsArticle({.id = QStringLiteral("story-%1").arg(i),
                                .category = NewsCategory::values()[1 + i % 12],
                                .imageAsset = QStringLiteral("default-cover.png"),
                                .publishedAt = now.addSecs(-((i * 7919) % 345600)),
                                .source = QStringLiteral("Source %1").arg(i % 9),
                                .views = (i * 104729) % 20000,
                                .texts = texts,
                                .featured = i % 17 == 0});
    }
    return ContentRepository(stories);
}

const ContentRepository &repository() {
    static const ContentRepository shared = hundredStories();
    return shared;
}

void BM_Feed(benchmark::State &state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(repository().feed(AppLanguage::English));
    }
}
BENCHMARK(BM_Feed)->Unit(benchmark::kMicrosecond);

void BM_FeedCategoryMostRead(benchmark::State &state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(repository().feed(AppLanguage::English, {.category = NewsCategory::Tech, .mostRead = true}));
    }
}
BENCHMARK(BM_FeedCategoryMostRead)->Unit(benchmark::kMicrosecond);

void BM_Search(benchmark::State &state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(repository().search(AppLanguage::English, u" Rail "));
    }
}
BENCHMARK(BM_Search)->Unit(benchmark::kMicrosecond);

void BM_SearchNoMatch(benchmark::State &state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(repository().search(AppLanguage::English, u"zeppelin"));
    }
}
BENCHMARK(BM_SearchNoMatch)->Unit(benchmark::kMicrosecond);

void BM_KeywordArticles(benchmark::State &state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(repository().keywordArticles(AppLanguage::English, u"climate"));
    }
}
BENCHMARK(BM_KeywordArticles)->Unit(benchmark::kMicrosecond);

void BM_HotSearchesFromTags(benchmark::State &state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(repository().hotSearches(AppLanguage::Russian));
    }
}
BENCHMARK(BM_HotSearchesFromTags)->Unit(benchmark::kMicrosecond);

void BM_Related(benchmark::State &state) {
    const NewsArticle story = repository().articles()[42];
    for (auto _ : state) {
        benchmark::DoNotOptimize(repository().related(story, AppLanguage::English));
    }
}
BENCHMARK(BM_Related)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
