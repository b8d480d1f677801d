#include "host/early_start.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#endif

#include <vector>

namespace quorvane::host {

namespace {

// Maps the library and what it links with through the system loader alone, so that QLibrary finds it
// mapped when finish() loads it on the main thread. QLibrary itself must not run here: it registers its
// logging categories in a table the toolkit fills unguarded while it starts on the main thread. The
// mapping stays for the process's life, as the library does.
void mapLibrary(const QByteArray &path) {
    if (path.isEmpty()) {
        return;
    }
#ifdef Q_OS_WIN
    LoadLibraryW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(QString::fromUtf8(path)).utf16()));
#else
    dlopen(path.constData(), RTLD_LAZY);
#endif
}

} // namespace

EarlyStart::EarlyStart(QString libraryPath)
    : _libraryPath(std::move(libraryPath)),
      // Only an absolute path: a relative one would be looked up from the working folder.
      _libraryLoad([path = QFileInfo(_libraryPath).isAbsolute() ? _libraryPath.toUtf8() : QByteArray()] {
          mapLibrary(path);
      }) {
#ifndef Q_OS_WIN
    // Parsing the configuration and mapping the font caches; the toolkit's font database finds it done.
    _fontConfiguration = std::thread([] { FcInit(); });
#endif
}

EarlyStart::~EarlyStart() { finish(); }

bool EarlyStart::finish() {
    if (_libraryLoad.joinable()) {
        _libraryLoad.join();
        _loaded = _library.load(_libraryPath);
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
