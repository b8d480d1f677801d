#pragma once

// The one contract between the host executable and the application library data/app.so.

#include <QStringList>

class QWidget;

namespace quorvane::platform {
class PluginRegistry;
}

extern "C" {

struct QuorvaneHostContext {
    // The command-line arguments, without the program path, as the user typed them.
    QStringList arguments;
    // The top-level window, hidden until the application has drawn its first frame.
    QWidget *window = nullptr;
    // The host's plug-ins, registered in their fixed order.
    const quorvane::platform::PluginRegistry *plugins = nullptr;
    // The application calls this once its first frame is ready; the host then shows the window.
    void (*firstFrameReady)(void *host) = nullptr;
    void *host = nullptr;
};

// Starts the application inside the running event loop. Returns 0 when it started.
using QuorvaneAppEntry = int (*)(QuorvaneHostContext *context);
}

#define QUORVANE_APP_ENTRY_SYMBOL "quorvane_app_main"
