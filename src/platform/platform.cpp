/*
 * Fills a Platform from Qt's own adapters and the host's plug-ins. Shared facilities are created
 * once here, while HTTP clients and audio players are factories that build a new object per call.
 */
#include "platform/platform.h"

#include "platform/keychain_store.h"
#include "platform/qt_audio_player.h"
#include "platform/qt_http_transport.h"

namespace quorvane::platform {

Platform Platform::fromHost(const PluginRegistry &plugins) {
    Platform result;
    result.newHttpClient = [] { return std::make_unique<QtHttpTransport>(); };
    result.clock = std::make_shared<SystemClock>();
    result.folders = std::make_shared<QtStandardFolders>();
    result.clipboard = std::make_shared<QtClipboard>();
    result.secureStore = std::make_shared<KeychainStore>();
    result.newAudioPlayer = [] { return std::make_unique<QtAudioPlayer>(); };
    // The lookup matches the name alone and casts unchecked, so the type asked for must be the
    // registered one.
    result.urlOpener = plugins.find<UrlOpener>(plugin_names::urlLauncher);
    if (!result.urlOpener) {
        result.urlOpener = std::make_shared<QtUrlOpener>();
    }
    result.saveDialog = plugins.find<SaveDialog>(plugin_names::fileSelector);
    result.printAction = std::make_shared<SystemPrintAction>();
    return result;
}

} // namespace quorvane::platform
