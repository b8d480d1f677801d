#include "host/host_window.h"

#include <QVBoxLayout>

namespace quorvane::host {

HostWindow::HostWindow() {
    setWindowTitle(QStringLiteral("Quorvane"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    resize(initialSize);
    move(initialOrigin);
}

void HostWindow::showFirstFrame() {
    if (!isVisible()) {
        show();
    }
}

} // namespace quorvane::host
