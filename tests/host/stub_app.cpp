// A stand-in for data/app.so: reports what the host handed over, then closes the window.

#include "app/app_entry.h"
#include "platform/plugin_registry.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWidget>

extern "C" __attribute__((visibility("default"))) int quorvane_app_main(QuorvaneHostContext *context) {
    QJsonObject report;
    report["arguments"] = QJsonArray::fromStringList(context->arguments);
    report["title"] = context->window->windowTitle();
    report["width"] = context->window->width();
    report["height"] = context->window->height();
    report["posX"] = context->window->pos().x();
    report["posY"] = context->window->pos().y();
    report["visibleAtEntry"] = context->window->isVisible();
    report["plugins"] = QJsonArray::fromStringList(context->plugins->names());

    context->firstFrameReady(context->host);
    report["visibleAfterFirstFrame"] = context->window->isVisible();

    QFile out(qEnvironmentVariable("QUORVANE_STUB_REPORT"));
    if (out.open(QIODevice::WriteOnly)) {
        out.write(QJsonDocument(report).toJson());
    }
    QWidget *window = context->window;
    QTimer::singleShot(0, window, [window] { window->close(); });
    return 0;
}
