#pragma once

#include "ui/screen_services.h"

#include <QString>
#include <QWidget>

namespace quorvane::ui {

// The question before clearing the cache: the "clear cache" title, then the cache's size and what
// clearing also removes, with "cancel" (closes with false) and a filled "confirm" (closes with true).
QWidget *buildClearCacheDialog(const ScreenServices &services, const QString &sizeText);

} // namespace quorvane::ui
