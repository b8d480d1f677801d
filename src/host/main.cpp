#include "host/app_library.h"
#include "host/command_line.h"
#include "host/host_window.h"
#include "host/plugin_registration.h"
#include "host_core/data_layout.h"

#include <QApplication>

#include <cstdio>

using namespace quorvane;

int main(int argc, char **argv) {
    // Copied before QApplication strips the options it understands itself.
    QuorvaneHostContext context;
    context.arguments = host::applicationArguments(argc, argv);

    QApplication application(argc, argv);
    QApplication::setOrganizationName(QString::fromUtf8(host_core::companyName));
    QApplication::setApplicationName(QString::fromUtf8(host_core::productName));
    QApplication::setApplicationVersion(QStringLiteral(QUORVANE_VERSION_LABEL));

    host::HostWindow window;
    window.setCloseAfterFirstFrame(qEnvironmentVariableIsSet("QUORVANE_EXIT_AFTER_FIRST_FRAME"));

    host::AppLibrary library;
    if (!library.load(host::AppLibrary::pathBeside(QApplication::applicationDirPath()))) {
        std::fprintf(stderr, "quorvane: %s\n", qPrintable(library.errorMessage()));
        return 1;
    }

    platform::PluginRegistry plugins;
    host::registerPlugins(plugins);

    context.window = &window;
    context.plugins = &plugins;
    context.host = &window;
    context.firstFrameReady = [](void *host) { static_cast<host::HostWindow *>(host)->showFirstFrame(); };

    if (library.entry()(&context) != 0) {
        std::fprintf(stderr, "quorvane: the application library could not start\n");
        return 1;
    }
    return QApplication::exec();
}
