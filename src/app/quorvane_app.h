#pragma once

#include "core/models/app_language.h"
#include "core/theme/theme_mode.h"
#include "ui/screen_services.h"

#include <QFuture>
#include <QImage>
#include <QWidget>

#include <chrono>
#include <optional>

namespace quorvane::ui {
class PageStack;
}

namespace quorvane::app {

class AppGate;

// The root view: sets up the window from AppState and keeps it following the state: the title
// "Quorvane"; the light or dark theme by the theme mode (the system's brightness for "system"), the
// change cross-fading over 200 ms; the locale and Qt's own texts for the interface language; right to
// left for Arabic and Uyghur, set on the whole window at once; the reader's text scale, held to
// 0.85 … 1.3. Its one page is a page stack holding the start gate; stories opened on narrow windows are
// pushed on top of it.
//
// Make it a child of the top-level window: the window takes the direction, locale, palette and title.
class QuorvaneApp : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMinTextScale = 0.85;
    static constexpr double kMaxTextScale = 1.3;
    static constexpr std::chrono::milliseconds kThemeChangeDuration{200};

    // `services.ui` is kept in step with the state; `services.openStory` is left to the shell.
    // `splashPicture` goes to the splash: the decode of its picture that start-up began, if it did.
    QuorvaneApp(ui::ScreenServices services, QWidget *window, std::optional<QFuture<QImage>> splashPicture = std::nullopt);

    // The text scale applied for a stored one.
    static double effectiveTextScale(double stored);

    AppGate *gate() const { return _gate; }
    ui::PageStack *pages() const { return _pages; }
    // Whether the theme change's fade is running.
    bool isChangingTheme() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    class ThemeFade;
    void sync();
    void applyTheme(Brightness brightness);

    ui::ScreenServices _services;
    ui::PageStack *_pages;
    AppGate *_gate;
    std::optional<Brightness> _brightness;
    std::optional<AppLanguage> _language;
    ThemeFade *_fade = nullptr;
};

} // namespace quorvane::app
