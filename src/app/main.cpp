#include "app/main.h"

#include "ui/widgets/page_surface.h"

#include <QLayout>
#include <QPointer>
#include <QWidget>

namespace quorvane::app {

QCoro::Task<> main(QuorvaneHostContext context) {
    QPointer<QWidget> window = context.window;
    if (!window) {
        co_return;
    }
    auto *surface = new ui::PageSurface(window);
    surface->setColor(QColor(0xF7, 0xF8, 0xFA));
    window->layout()->addWidget(surface);
    if (context.firstFrameReady) {
        context.firstFrameReady(context.host);
    }
}

} // namespace quorvane::app
