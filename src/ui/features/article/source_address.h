#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace quorvane::platform {
class UrlOpener;
}

namespace quorvane::ui {

// What came of asking the system to open a story's source address.
enum class SourceOpening {
    Opened,    // the system took it
    NotOpened, // refused, or not an address we hand to the system at all
    Failed,    // the opener threw, or the address cannot be parsed at all
};

// The address as an absolute http or https URL with a host, or none for anything else (relative paths,
// other schemes such as javascript: or file:, empty text, an address without a host).
std::optional<QUrl> openableSourceAddress(const QString &address);

// Opens `address` with `opener` when it is openable. An address that is no URL at all has failed; any
// other that is not openable (another scheme, no host, empty) is reported as not opened. Neither reaches
// the opener. A null opener opens nothing.
SourceOpening openSourceAddress(platform::UrlOpener *opener, const QString &address);

} // namespace quorvane::ui
