// Feeds arbitrary bytes through the feed reader: the envelope's JSON parser and the item reader.
// Only the documented failures (not JSON, a value of the wrong type) may come out.

#include "core/services/content_api.h"
#include "core/services/json_values.h"
#include "platform/qt_http_transport.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static int argc = 1;
    static char name[] = "feed_item_fuzzer";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static const auto quiet = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    static quorvane::ContentApiClient client(QStringLiteral("https://example.com"), std::chrono::seconds(1),
                                             std::make_unique<quorvane::platform::QtHttpTransport>());
    try {
        const QJsonValue value = quorvane::json::parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
        const QJsonArray items = value.isArray() ? value.toArray() : QJsonArray{value};
        for (const QJsonValue &item : items) {
            if (item.isObject()) {
                for (quorvane::AppLanguage language : quorvane::AppLanguage::values()) {
                    if (auto article = client._article(item.toObject(), language)) {
                        (void)article->textFor(language).wordCount();
                        (void)article->formattedViews(language);
                        (void)article->readMinutes(language);
                    }
                }
            }
        }
    } catch (const quorvane::JsonParseException &) {
    } catch (const quorvane::JsonTypeException &) {
    }
    return 0;
}
