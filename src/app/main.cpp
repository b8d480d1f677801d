#include "app/main.h"

#include "app/quorvane_app.h"
#include "core/async/detach.h"
#include "ui/images/image_cache.h"
#include "core/state/app_state.h"
#include "core/state/start_view.h"
#include "platform/platform.h"
#include "platform/qt_timers.h"
#include "ui/overlays/overlay_host.h"
#include "ui/screen_services.h"
#include "ui/ui_context.h"

#include <QLayout>
#include <QPointer>
#include <QWidget>

namespace quorvane::app {

QCoro::Task<> main(QuorvaneHostContext context) {
    QPointer<QWidget> window = context.window;
    const platform::Platform platform = platform::Platform::fromHost(*context.plugins);
    std::unique_ptr<AppState> loaded = co_await AppState::load(platform);
    // The state, like everything the root view is built with, lives as long as the process; nothing tears
    // it down at exit.
    AppState *state = loaded.release();
    co_await applyStartView(state, context.arguments);
    detach(state->refreshTtsCatalog(), QStringLiteral("Loading the voice catalog"));

    if (!window) {
        co_return;
    }
    auto *ui = new ui::UiContext(AppTheme::light(), state->language(), window);
    auto *timers = new platform::QtTimers;
    auto *overlays = new ui::OverlayHost(ui, timers, window);
    ui::ScreenServices services{state, ui, ui::ImageLoader(platform.newHttpClient()), timers, {}};
    const ui::ImageLoader images = services.images;
    state->setImageCacheClearer([images] { images.clearCache(); });
    state->setImageCacheMeter([images] { return qint64(images.cache().bytes()); });

    auto *root = new QuorvaneApp(std::move(services), window);
    window->layout()->addWidget(root);
    overlays->raise(); // sheets, dialogs and snack bars lie above the root view
    if (context.firstFrameReady) {
        context.firstFrameReady(context.host);
    }
}

} // namespace quorvane::app
