#include "host/early_start.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fontconfig/fontconfig.h>
#endif

#include <vector>

namespace quorvane::host {

EarlyStart::EarlyStart(QString libraryPath)
    : _libraryLoad([this, path = std::move(libraryPath)] { _loaded = _library.load(path); }) {
#ifndef Q_OS_WIN
    // Parsing the configuration and mapping the font caches; the toolkit's font database finds it done.
    _fontConfiguration = std::thread([] { FcInit(); });
#endif
}

EarlyStart::~EarlyStart() { finish(); }

bool EarlyStart::finish() {
    if (_libraryLoad.joinable()) {
        _libraryLoad.join();
    }
    if (_fontConfiguration.joinable()) {
        _fontConfiguration.join();
    }
    return _loaded;
}

QString executableDir() {
#ifdef Q_OS_WIN
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0) {
            return {};
        }
        if (length < buffer.size()) {
            return QFileInfo(QString::fromWCharArray(buffer.data(), int(length))).absolutePath();
        }
        buffer.resize(buffer.size() * 2);
    }
#else
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
#endif
}

} // namespace quorvane::host
