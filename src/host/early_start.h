#pragma once

#include "host/app_library.h"

#include <QString>

#include <thread>

namespace quorvane::host {

// What the host starts before the toolkit, on threads of its own, because it takes about as long as the
// toolkit's own start and needs nothing of it: mapping the application library, and reading the system's
// font configuration (the first text drawn needs it). finish() waits for both and loads the library on
// the calling thread; call it after the toolkit has started and before the library's entry runs.
class EarlyStart {
public:
    explicit EarlyStart(QString libraryPath);
    ~EarlyStart();
    EarlyStart(const EarlyStart &) = delete;
    EarlyStart &operator=(const EarlyStart &) = delete;

    // Waits for both; true when the library loaded and its entry was found.
    bool finish();
    const AppLibrary &library() const { return _library; }

private:
    QString _libraryPath;
    AppLibrary _library;
    bool _loaded = false;
    std::thread _libraryLoad;
    std::thread _fontConfiguration;
};

// The folder of the running executable, found without the toolkit (which cannot tell before it starts).
QString executableDir();

} // namespace quorvane::host
