#include "platform/platform.h"

#include "platform/qt_audio_player.h"
#include "platform/qt_http_transport.h"

namespace quorvane::platform {

Platform Platform::fromHost(const PluginRegistry &plugins) {
    Platform result;
    result.newHttpClient = [] { return std::make_unique<QtHttpTransport>(); };
    result.clock = std::make_shared<SystemClock>();
    result.folders = std::make_shared<QtStandardFolders>();
    result.clipboard = std::make_shared<QtClipboard>();
    result.newAudioPlayer = [] { return std::make_unique<QtAudioPlayer>(); };
    result.urlOpener = plugins.find<UrlOpener>(plugin_names::urlLauncher);
    if (!result.urlOpener) {
        result.urlOpener = std::make_shared<QtUrlOpener>();
    }
    return result;
}

} // namespace quorvane::platform
