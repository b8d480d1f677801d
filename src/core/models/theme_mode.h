#pragma once

#include <QString>
#include <QStringView>

namespace quorvane {

// How the reader picks between its light and dark themes.
enum class ThemeMode { Light, Dark, System };

// "light", "dark" or "system", as the preferences store it.
QString themeModeName(ThemeMode mode);
// Light for exactly "light", Dark for exactly "dark", System for anything else.
ThemeMode themeModeFromName(QStringView name);

} // namespace quorvane
