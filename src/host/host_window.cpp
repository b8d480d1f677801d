#include "host/host_window.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace quorvane::host {

HostWindow::HostWindow() {
    setWindowTitle(QString::fromUtf8(host_core::windowTitle));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    resize(initialSize);
    move(initialOrigin);
}

void HostWindow::showFirstFrame() {
    if (isVisible()) {
        return;
    }
    winId(); // creates the native window so its expose event can be watched
    windowHandle()->installEventFilter(this);
    show();
}

bool HostWindow::eventFilter(QObject *watched, QEvent *event) {
    if (!_frameShown && watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        _frameShown = true;
        // Widgets paint and flush while the expose event is handled; the frame is out once it returns.
        QTimer::singleShot(0, this, [this] {
            emit firstFrameShown();
            if (_closeAfterFirstFrame) {
                close();
            }
        });
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorvane::host
