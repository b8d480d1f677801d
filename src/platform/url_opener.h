#pragma once

#include <QUrl>

namespace quorvane::platform {

// Opens an address in the default browser and says whether the system took it.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl &url) = 0;
};

class QtUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl &url) override;
};

} // namespace quorvane::platform
