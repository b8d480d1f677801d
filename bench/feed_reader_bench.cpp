// Reading a feed answer of 100 stories into NewsArticle values: JSON parsing and the item reader, as
// ContentApiClient::fetchFeed does once the bytes have arrived.

#include "core/services/content_api.h"
#include "core/services/json_values.h"
#include "platform/qt_http_transport.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

QByteArray feedEnvelope(int count) {
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        QJsonArray body;
        for (int p = 0; p < 6; ++p) {
            body.append(QJsonObject{{"type", "paragraph"},
                                    {"text", QString("Paragraph %1 of story %2. ").arg(p).arg(i).repeated(8)}});
        }
        items.append(QJsonObject{{"id", QString("story-%1").arg(i)},
                                 {"title", QString("Headline number %1 about the economy").arg(i)},
                                 {"summary", "A one-sentence summary of what happened and why it matters."},
                                 {"category", "business"},
                                 {"image", QString("/media/cover-%1.jpg").arg(i)},
                                 {"publishedAt", "2026-03-14T08:00:00.123Z"},
                                 {"source", "Wire"},
                                 {"views", 1000 + i},
                                 {"tags", QJsonArray{"Economy", "Trade", "Markets"}},
                                 {"body", body}});
    }
    const QJsonObject envelope{{"code", 0}, {"data", QJsonObject{{"items", items}}}};
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

void BM_ReadFeedEnvelope(benchmark::State &state) {
    const QByteArray bytes = feedEnvelope(int(state.range(0)));
    quorvane::ContentApiClient client("https://example.com", std::chrono::seconds(6),
                                      std::make_unique<quorvane::platform::QtHttpTransport>());
    for (auto _ : state) {
        const QJsonValue body = quorvane::json::parse(bytes);
        QList<quorvane::NewsArticle> articles;
        for (const QJsonValue &item : body.toObject()["data"].toObject()["items"].toArray()) {
            if (auto article = client._article(item.toObject(), quorvane::AppLanguage::English)) {
                articles.append(*article);
            }
        }
        benchmark::DoNotOptimize(articles);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadFeedEnvelope)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
