#include "core/models/theme_mode.h"

namespace quorvane {

QString themeModeName(ThemeMode mode) {
    switch (mode) {
    case ThemeMode::Light:
        return QStringLiteral("light");
    case ThemeMode::Dark:
        return QStringLiteral("dark");
    case ThemeMode::System:
        break;
    }
    return QStringLiteral("system");
}

ThemeMode themeModeFromName(QStringView name) {
    if (name == u"light") {
        return ThemeMode::Light;
    }
    if (name == u"dark") {
        return ThemeMode::Dark;
    }
    return ThemeMode::System;
}

} // namespace quorvane
