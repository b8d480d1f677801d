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

platform::Platform FakePlatform::platform() const {
    platform::Platform result;
    result.newHttpClient = [] { return std::make_unique<platform::QtHttpTransport>(); };
    result.clock = clock;
    result.folders = folders;
    result.urlOpener = urlOpener;
    result.clipboard = clipboard;
    result.newAudioPlayer = audio->factory();
    return result;
}

} // namespace quorvane::testing
