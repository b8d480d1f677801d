#include "host_core/plugin_order.h"

#include <algorithm>

namespace quorvane::host_core {

std::vector<std::string_view> registerInOrder(const std::vector<PluginRegistration> &provided) {
    std::vector<std::string_view> registered;
    for (const std::string_view name : pluginOrder) {
        const auto found = std::find_if(provided.begin(), provided.end(),
                                        [name](const PluginRegistration &entry) { return entry.name == name; });
        if (found == provided.end()) {
            continue;
        }
        if (found->registerPlugin) {
            found->registerPlugin();
        }
        registered.push_back(name);
    }
    return registered;
}

} // namespace quorvane::host_core
