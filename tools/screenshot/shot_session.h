#pragma once

#include "core/state/app_state.h"
#include "core/theme/app_theme.h"
#include "platform/qt_timers.h"
#include "ui/overlays/overlay_host.h"
#include "ui/screen_services.h"
#include "ui/ui_context.h"

#include <QTemporaryDir>
#include <QWidget>

#include <QCoroTask>

#include <memory>

namespace quorvane::tools {

// Everything a screen needs, without a back end: the state over the built-in demo stories (its clients
// get only the canned answers a factory scripts, so the feed refresh fails at once and the demo stories
// stay), its
// preferences in a temporary folder, a UI context without animations, and a window with its overlay host.
class ShotSession {
public:
    static QCoro::Task<std::unique_ptr<ShotSession>> open(AppTheme theme, AppLanguage language);
    ~ShotSession();

    AppState &state() { return *_state; }
    ui::UiContext &context() { return _context; }
    QWidget &window() { return _window; }
    ui::ScreenServices &services() { return _services; }

    // Puts `screen` into the window and shows the window `width` × `height`; `height` 0 takes what the
    // window's layout asks for at that width (see growToContent for pages that scroll).
    void show(QWidget *screen, int width, int height);
    // Makes the window as high as its content: until no page scrolls any more.
    QCoro::Task<> growToContent();
    // Waits until every picture on screen has loaded (or failed to its fallback), at most `timeoutMs`.
    // False on the time-out.
    QCoro::Task<bool> settle(int timeoutMs);
    // The shown window at `scale` device pixels per logical pixel: at 1 read back from its screen (drawn by
    // the paint events the program's window gets), above 1 drawn again at that scale.
    QImage capture(qreal scale);

private:
    ShotSession(AppTheme theme, AppLanguage language);
    bool picturesSettled() const;
    int scrolledHeight() const;

    QTemporaryDir _folders;
    platform::QtTimers _timers;
    std::unique_ptr<AppState> _state;
    ui::UiContext _context;
    QWidget _window;
    std::unique_ptr<ui::OverlayHost> _overlays;
    ui::ScreenServices _services;
};

} // namespace quorvane::tools
