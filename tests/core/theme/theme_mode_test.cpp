#include "core/theme/theme_mode.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

using namespace quorvane;

class ThemeModeTest : public QObject {
    Q_OBJECT

private slots:
    void resolve_data() {
        QTest::addColumn<ThemeMode>("mode");
        QTest::addColumn<Brightness>("system");
        QTest::addColumn<Brightness>("expected");
        QTest::newRow("light on a dark system") << ThemeMode::Light << Brightness::Dark << Brightness::Light;
        QTest::newRow("dark on a light system") << ThemeMode::Dark << Brightness::Light << Brightness::Dark;
        QTest::newRow("system, light") << ThemeMode::System << Brightness::Light << Brightness::Light;
        QTest::newRow("system, dark") << ThemeMode::System << Brightness::Dark << Brightness::Dark;
    }

    void resolve() {
        QFETCH(ThemeMode, mode);
        QFETCH(Brightness, system);
        QFETCH(Brightness, expected);
        QCOMPARE(resolveBrightness(mode, system), expected);
    }

    // Without a colour-scheme hint the platform's palette tells: light text on a dark window is a dark desktop.
    void systemBrightnessFollowsThePlatformPalette() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        QSKIP("Qt reports the colour scheme directly");
#endif
        const QPalette original = QGuiApplication::palette();
        QPalette dark = original;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
        QGuiApplication::setPalette(dark);
        QCOMPARE(systemBrightness(), Brightness::Dark);
        QPalette light = original;
        light.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
        light.setColor(QPalette::WindowText, QColor(0x10, 0x10, 0x10));
        QGuiApplication::setPalette(light);
        QCOMPARE(systemBrightness(), Brightness::Light);
        QGuiApplication::setPalette(original);
    }
};

QTEST_MAIN(ThemeModeTest)
#include "theme_mode_test.moc"
