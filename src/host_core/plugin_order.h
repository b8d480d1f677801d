#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace quorvane::host_core {

// The registration names of the host's native plug-ins.
namespace plugin_names {
inline constexpr const char *audioPlayback = "audio_playback";
inline constexpr const char *fileSelector = "file_selector";
inline constexpr const char *pushCore = "push_core";
inline constexpr const char *secureStorage = "secure_storage";
inline constexpr const char *passkeys = "passkeys";
inline constexpr const char *urlLauncher = "url_launcher";
} // namespace plugin_names

// The fixed order in which a host registers its plug-ins.
inline constexpr std::array<std::string_view, 6> pluginOrder{
    plugin_names::audioPlayback, plugin_names::fileSelector, plugin_names::pushCore,
    plugin_names::secureStorage, plugin_names::passkeys,     plugin_names::urlLauncher,
};

struct PluginRegistration {
    std::string_view name;
    std::function<void()> registerPlugin;
};

// Runs the registrations a host provides in the fixed order, whatever order they are listed in, and
// returns the names registered. Plug-ins the host lacks are left out; a name outside the fixed list
// (no interface agreed for it) is never registered, and a repeated name counts once.
std::vector<std::string_view> registerInOrder(const std::vector<PluginRegistration> &provided);

} // namespace quorvane::host_core
