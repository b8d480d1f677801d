#include "platform/url_opener.h"

#include <QDesktopServices>

namespace quorvane::platform {

bool QtUrlOpener::open(const QUrl &url) { return QDesktopServices::openUrl(url); }

} // namespace quorvane::platform
