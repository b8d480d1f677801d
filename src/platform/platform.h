#pragma once

#include "platform/audio_player.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/http_transport.h"
#include "platform/plugin_registry.h"
#include "platform/secure_store.h"
#include "platform/print_action.h"
#include "platform/save_dialog.h"
#include "platform/standard_folders.h"
#include "platform/url_opener.h"

#include <functional>
#include <memory>

namespace quorvane::platform {

// Every operating-system facility the application uses. The real program fills it from the host's
// plug-ins and Qt's own adapters; tests fill it with fakes.
struct Platform {
    std::function<std::unique_ptr<HttpTransport>()> newHttpClient;
    std::shared_ptr<Clock> clock;
    std::shared_ptr<StandardFolders> folders;
    std::shared_ptr<UrlOpener> urlOpener;
    std::shared_ptr<Clipboard> clipboard;
    std::shared_ptr<SecureStore> secureStore; // none: no keychain, nothing is kept between runs
    std::shared_ptr<SaveDialog> saveDialog;   // none when the host registered no file selection
    std::shared_ptr<PrintAction> printAction;
    // A new audio player each call: read-aloud and the radio's music have one each.
    std::function<std::unique_ptr<AudioPlayer>()> newAudioPlayer;

    static Platform fromHost(const PluginRegistry &plugins);
};

} // namespace quorvane::platform
