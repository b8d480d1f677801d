#include "host/app_library.h"
#include "host/command_line.h"
#include "host/early_start.h"
#include "host/host_window.h"
#include "host/plugin_registration.h"
#include "host_core/data_layout.h"

#include <QApplication>

#include <chrono>
#include <cstdio>

using namespace quorvane;

int main(int argc, char **argv) {
    // Copied before QApplication strips the options it understands itself.
    QuorvaneHostContext context;
    context.arguments = host::applicationArguments(argc, argv);
    host::EarlyStart early(host::AppLibrary::pathBeside(host::executableDir()));

    QApplication application(argc, argv);
    QApplication::setOrganizationName(QString::fromUtf8(host_core::companyName));
    QApplication::setApplicationName(QString::fromUtf8(host_core::productName));
    QApplication::setApplicationVersion(QStringLiteral(QUORVANE_VERSION_LABEL));

    host::HostWindow window;
    if (qEnvironmentVariableIsSet("QUORVANE_EXIT_AFTER_FIRST_FRAME")) {
        // For start-up measurements (bench/startup_bench.py): the moment of the first frame on the
        // monotonic clock, then the end.
        window.setCloseAfterFirstFrame(true);
        QObject::connect(&window, &host::HostWindow::firstFrameShown, [] {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::fprintf(stderr, "first frame: %lld ns\n",
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        });
    }

    if (!early.finish()) {
        std::fprintf(stderr, "quorvane: %s\n", qPrintable(early.library().errorMessage()));
        return 1;
    }

    platform::PluginRegistry plugins;
    host::registerPlugins(plugins);

    context.window = &window;
    context.plugins = &plugins;
    context.host = &window;
    context.firstFrameReady = [](void *host) { static_cast<host::HostWindow *>(host)->showFirstFrame(); };

    if (early.library().entry()(&context) != 0) {
        std::fprintf(stderr, "quorvane: the application library could not start\n");
        return 1;
    }
    return QApplication::exec();
}
