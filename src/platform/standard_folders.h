#pragma once

#include <QString>

namespace quorvane::platform {

// The per-user folders the program writes into. Each call returns an absolute path that exists.
class StandardFolders {
public:
    virtual ~StandardFolders() = default;
    virtual QString appData() const = 0;  // preferences and offline copies
    virtual QString cache() const = 0;    // speech audio and other re-creatable files
    virtual QString temporary() const = 0;
};

class QtStandardFolders final : public StandardFolders {
public:
    QString appData() const override;
    QString cache() const override;
    QString temporary() const override;
};

} // namespace quorvane::platform
