#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace quorvane {

// Whether a theme draws dark ink on light pages or light ink on dark pages.
enum class Brightness : quint8 { Light, Dark };

// The reader's theme choice: always light, always dark, or whatever the operating system uses.
enum class ThemeMode : quint8 { Light, Dark, System };

// "light", "dark" or "system", as the preferences store it.
QString themeModeName(ThemeMode mode);
// Light for exactly "light", Dark for exactly "dark", System for anything else.
ThemeMode themeModeFromName(QStringView name);

// The brightness a mode stands for; System follows `systemBrightness`.
constexpr Brightness resolveBrightness(ThemeMode mode, Brightness systemBrightness) {
    switch (mode) {
    case ThemeMode::Light:
        return Brightness::Light;
    case ThemeMode::Dark:
        return Brightness::Dark;
    case ThemeMode::System:
        break;
    }
    return systemBrightness;
}

// What the platform reports right now: its colour scheme where Qt exposes one, otherwise the lightness of
// the application palette's window colour. Light when there is no GUI application.
Brightness systemBrightness();

} // namespace quorvane
