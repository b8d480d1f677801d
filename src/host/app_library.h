#pragma once

#include "app/app_entry.h"

#include <QLibrary>
#include <QString>

#include <optional>

namespace quorvane::host {

// The application library, loaded by absolute path from the data folder beside the executable and
// never from the working folder or the library search path.
class AppLibrary {
public:
    static QString pathBeside(const QString &executableDir);

    // Loads the library and resolves its entry; on failure, errorMessage() names the path and the reason.
    bool load(const QString &path);
    QuorvaneAppEntry entry() const { return _entry; }
    QString errorMessage() const { return _error; }

private:
    QLibrary _library;
    QuorvaneAppEntry _entry = nullptr;
    QString _error;
};

} // namespace quorvane::host
