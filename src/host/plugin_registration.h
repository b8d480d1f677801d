#pragma once

#include "platform/plugin_registry.h"

namespace quorvane::host {

// Registers the native plug-ins in their fixed order: audio playback, file selection, push core,
// secure storage, passkeys, URL launcher.
void registerPlugins(platform::PluginRegistry &registry);

} // namespace quorvane::host
