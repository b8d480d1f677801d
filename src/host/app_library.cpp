#include "host/app_library.h"

#include "host_core/data_layout.h"

#include <QDir>
#include <QFileInfo>

namespace quorvane::host {

QString AppLibrary::pathBeside(const QString &executableDir) {
    const auto path = host_core::appLibraryPath(QDir::cleanPath(executableDir).toStdU16String());
    return QDir::fromNativeSeparators(QString::fromStdU16String(path.u16string()));
}

bool AppLibrary::load(const QString &path) {
    const QFileInfo info(path);
    if (!info.isAbsolute() || !info.isFile()) {
        _error = QStringLiteral("Cannot load the application library %1: no such file").arg(path);
        return false;
    }
    _library.setFileName(info.absoluteFilePath());
    if (!_library.load()) {
        _error = QStringLiteral("Cannot load the application library %1: %2").arg(path, _library.errorString());
        return false;
    }
    _entry = reinterpret_cast<QuorvaneAppEntry>(_library.resolve(QUORVANE_APP_ENTRY_SYMBOL));
    if (_entry == nullptr) {
        _error = QStringLiteral("The application library %1 has no entry point %2: %3")
                     .arg(path, QStringLiteral(QUORVANE_APP_ENTRY_SYMBOL), _library.errorString());
        return false;
    }
    return true;
}

} // namespace quorvane::host
