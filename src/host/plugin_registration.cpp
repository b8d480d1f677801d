#include "host/plugin_registration.h"

#include "host_core/plugin_order.h"
#include "platform/url_opener.h"

#include <memory>

namespace quorvane::host {

void registerPlugins(platform::PluginRegistry &registry) {
    host_core::registerInOrder({
        {platform::plugin_names::urlLauncher,
         [&registry] {
             registry.add<platform::UrlOpener>(platform::plugin_names::urlLauncher,
                                               std::make_shared<platform::QtUrlOpener>());
         }},
    });
}

} // namespace quorvane::host
