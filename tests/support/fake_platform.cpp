#include "fake_platform.h"

#include "platform/qt_http_transport.h"

#include <QDir>

namespace quorvane::testing {

FakeFolders::FakeFolders() = default;

QString FakeFolders::sub(const QString &name) const {
    const QString path = QDir(_root.path()).filePath(name);
    QDir().mkpath(path);
    return path;
}

QString FakeFolders::appData() const { return sub(QStringLiteral("app-data")); }
QString FakeFolders::cache() const { return sub(QStringLiteral("cache")); }
QString FakeFolders::temporary() const { return sub(QStringLiteral("tmp")); }

QCoro::Task<std::optional<QString>> FakeSecureStore::read(QString key) {
    if (readsHeldUntil) {
        const Completion<> held = *readsHeldUntil;
        co_await held;
    }
    if (!available) {
        throw platform::SecureStoreException(QStringLiteral("no keychain"));
    }
    const auto found = entries.constFind(key);
    co_return found == entries.constEnd() ? std::nullopt : std::optional<QString>(*found);
}

QCoro::Task<> FakeSecureStore::write(QString key, QString value) {
    ++writes;
    if (!available) {
        throw platform::SecureStoreException(QStringLiteral("no keychain"));
    }
    entries.insert(key, value);
    co_return;
}

QCoro::Task<> FakeSecureStore::remove(QString key) {
    if (!available) {
        throw platform::SecureStoreException(QStringLiteral("no keychain"));
    }
    entries.remove(key);
    co_return;
}

platform::Platform FakePlatform::platform() const {
    platform::Platform result;
    result.newHttpClient = [] { return std::make_unique<platform::QtHttpTransport>(); };
    result.clock = clock;
    result.folders = folders;
    result.urlOpener = urlOpener;
    result.clipboard = clipboard;
    result.secureStore = secureStore;
    result.saveDialog = saveDialog;
    result.printAction = printAction;
    result.newAudioPlayer = audio->factory();
    return result;
}

} // namespace quorvane::testing
