// Feeds arbitrary bytes to the preference readers as the content of the preferences file. Every reader
// must give a value (the default for bad data) and never crash.

#include "core/data/local_store.h"
#include "core/data/preferences_file.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static int argc = 1;
    static char name[] = "preferences_fuzzer";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static const auto quiet = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("preferences.json"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    quorvane::LocalStore store(std::make_shared<quorvane::PreferencesFile>(path));
    (void)store.readLanguage();
    (void)store.readTheme();
    (void)store.readTextScale();
    (void)store.readOnboarded();
    (void)store.readNotifications();
    (void)store.readOffline();
    (void)store.readRate();
    (void)store.readVoiceSelections();
    (void)store.readDialectSelections();
    (void)store.readBookmarks();
    for (const auto &entry : store.readHistory()) {
        (void)entry.toJson();
    }
    (void)store.readSearches();
    (void)store.readAuthToken();
    return 0;
}
