#include "core/theme/theme_mode.h"

#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>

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


Brightness systemBrightness() {
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
        return Brightness::Light;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    switch (QGuiApplication::styleHints()->colorScheme()) {
    case Qt::ColorScheme::Dark:
        return Brightness::Dark;
    case Qt::ColorScheme::Light:
        return Brightness::Light;
    case Qt::ColorScheme::Unknown:
        break;
    }
#endif
    // The platform theme hands a dark palette to applications when the desktop is dark.
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightnessF() < palette.color(QPalette::WindowText).lightnessF()
               ? Brightness::Dark
               : Brightness::Light;
}

} // namespace quorvane
