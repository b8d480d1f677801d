#include "ui/features/article/source_address.h"

#include "platform/url_opener.h"

namespace quorvane::ui {

std::optional<QUrl> openableSourceAddress(const QString &address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) {
        return std::nullopt;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https") {
        return std::nullopt;
    }
    return url;
}

SourceOpening openSourceAddress(platform::UrlOpener *opener, const QString &address) {
    const QString trimmed = address.trimmed();
    if (!trimmed.isEmpty() && !QUrl(trimmed, QUrl::StrictMode).isValid()) {
        return SourceOpening::Failed;
    }
    const std::optional<QUrl> url = openableSourceAddress(address);
    if (!url || !opener) {
        return SourceOpening::NotOpened;
    }
    try {
        return opener->open(*url) ? SourceOpening::Opened : SourceOpening::NotOpened;
    } catch (...) {
        return SourceOpening::Failed;
    }
}

} // namespace quorvane::ui
