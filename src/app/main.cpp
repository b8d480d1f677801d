#include "app/main.h"

#include "core/state/app_state.h"
#include "core/state/start_view.h"
#include "platform/platform.h"
#include "ui/widgets/page_surface.h"
#include "core/theme/app_theme.h"

#include <QLayout>
#include <QPointer>
#include <QWidget>

namespace quorvane::app {

QCoro::Task<> main(QuorvaneHostContext context) {
    QPointer<QWidget> window = context.window;
    std::unique_ptr<AppState> loaded = co_await AppState::load(platform::Platform::fromHost(*context.plugins));
    // The state lives as long as the process; nothing tears it down at exit.
    AppState *state = loaded.release();
    co_await applyStartView(state, context.arguments);

    if (!window) {
        co_return;
    }
    auto *surface = new ui::PageSurface(window);
    surface->setColor(AppTheme::forBrightness(resolveBrightness(state->themeMode(), systemBrightness()))
                          .colors()
                          .pageBackground);
    window->layout()->addWidget(surface);
    if (context.firstFrameReady) {
        context.firstFrameReady(context.host);
    }
}

} // namespace quorvane::app
