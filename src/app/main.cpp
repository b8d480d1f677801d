#include "app/main.h"

#include "app/after_first_frame.h"
#include "app/passkey_setup.h"
#include "app/quorvane_app.h"
#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "core/theme/app_fonts.h"
#include "core/state/start_view.h"
#include "platform/platform.h"
#include "platform/qt_http_transport.h"
#include "platform/qt_timers.h"
#include "ui/features/splash/splash_picture.h"
#include "ui/overlays/overlay_host.h"
#include "ui/screen_services.h"
#include "ui/ui_context.h"

#include <QLayout>
#include <QPointer>
#include <QWidget>

namespace quorvane::app {

QCoro::Task<> main(QuorvaneHostContext context) {
    QPointer<QWidget> window = context.window;
    // What the first frame needs that takes a while starts on workers before anything else, to be ready by
    // the time the UI thread has built the state and the views: the splash's picture and the fonts.
    std::optional<QFuture<QImage>> splashPicture;
    if (window) {
        splashPicture = ui::splash_picture::start(ui::splash_picture::layerSize(window->size(), window->devicePixelRatioF()));
    }
    prepareFonts();

    const platform::Platform platform = platform::Platform::fromHost(*context.plugins);
    std::unique_ptr<AppState> opened = co_await AppState::open(platform);
    // The state, like everything the root view is built with, lives as long as the process; nothing tears
    // it down at exit.
    AppState *state = opened.release();
    co_await applyStartView(state, context.arguments);
    // The rest of the state's start (the session from the keychain, then the first loads) and the voice
    // catalog follow the first frame, while the splash is up: a slow or locked keychain, a session bus that
    // must first be found or the network's set-up must not hold the window back.
    // TLS for the feed request is readied first: loading OpenSSL holds the dynamic loader's lock, which the
    // UI thread needs for plug-ins and threads while it paints the first frame.
    const auto startLoading = [state] {
        platform::QtHttpTransport::prepareTls();
        detach(state->startUp(), QStringLiteral("Starting up"));
        detach(state->refreshTtsCatalog(), QStringLiteral("Loading the voice catalog"));
    };

    if (!window) {
        startLoading();
        co_return;
    }
    auto *ui = new ui::UiContext(AppTheme::light(), state->language(), window);
    auto *timers = new platform::QtTimers;
    auto *overlays = new ui::OverlayHost(ui, timers, window);
    installPasskeys(*state, overlays, ui); // the PIN prompt needs the window's overlay layer
    ui::ScreenServices services{state, ui, ui::ImageLoader(platform.newHttpClient()), timers, {}};
    const ui::ImageLoader images = services.images;
    const std::shared_ptr<ui::ScaledPictureCache> scaled = services.scaledPictures;
    state->setImageCacheClearer([images, scaled] {
        images.clearCache();
        scaled->clear();
    });
    state->setImageCacheMeter([images, scaled] {
        return qint64(images.cache().bytes() + images.encodedCache().bytes() + scaled->bytes());
    });

    auto *root = new QuorvaneApp(std::move(services), window, std::move(splashPicture));
    window->layout()->addWidget(root);
    overlays->raise(); // sheets, dialogs and snack bars lie above the root view
    if (context.firstFrameReady) {
        context.firstFrameReady(context.host);
    }
    runAfterFirstFrame(window, startLoading);
}

} // namespace quorvane::app
