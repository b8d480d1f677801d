#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quorvane::platform {

void QtClipboard::setText(const QString &text) { QGuiApplication::clipboard()->setText(text); }
QString QtClipboard::text() const { return QGuiApplication::clipboard()->text(); }

} // namespace quorvane::platform
