#include "platform/standard_folders.h"

#include <QDir>
#include <QStandardPaths>

namespace quorvane::platform {

namespace {

QString ensured(QStandardPaths::StandardLocation location) {
    const QString path = QStandardPaths::writableLocation(location);
    QDir().mkpath(path);
    return path;
}

} // namespace

QString QtStandardFolders::appData() const { return ensured(QStandardPaths::AppDataLocation); }
QString QtStandardFolders::cache() const { return ensured(QStandardPaths::CacheLocation); }
QString QtStandardFolders::temporary() const { return ensured(QStandardPaths::TempLocation); }

} // namespace quorvane::platform
