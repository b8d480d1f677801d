#include "host/plugin_registration.h"

#include "host_core/plugin_order.h"
#include "platform/url_opener.h"
#include "platform/widgets/qt_save_dialog.h"

#include <memory>

namespace quorvane::host {

void registerPlugins(platform::PluginRegistry &registry) {
    host_core::registerInOrder({
        {platform::plugin_names::fileSelector,
         [&registry] {
             registry.add<platform::SaveDialog>(platform::plugin_names::fileSelector,
                                                std::make_shared<platform::QtSaveDialog>());
         }},
        {platform::plugin_names::urlLauncher,
         [&registry] {
             registry.add<platform::UrlOpener>(platform::plugin_names::urlLauncher,
                                               std::make_shared<platform::QtUrlOpener>());
         }},
    });
}

} // namespace quorvane::host
