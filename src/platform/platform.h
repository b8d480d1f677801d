#pragma once

#include "platform/audio_player.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/http_transport.h"
#include "platform/plugin_registry.h"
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
    // A new audio player each call: read-aloud and the radio's music have one each.
    std::function<std::unique_ptr<AudioPlayer>()> newAudioPlayer;

    static Platform fromHost(const PluginRegistry &plugins);
};

} // namespace quorvane::platform
