#include "app/app_entry.h"

#include "app/main.h"
#include "core/async/detach.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

QCoro::Task<> start(QuorvaneHostContext context) {
    try {
        co_await quorvane::app::main(std::move(context));
    } catch (...) {
        // A start-up that fails shows no view: the process ends with an error.
        quorvane::reportDetachedError(QStringLiteral("Start-up"), std::current_exception());
        QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) int quorvane_app_main(QuorvaneHostContext *context) {
    if (context == nullptr) {
        return 1;
    }
    quorvane::detach(start(*context), QStringLiteral("Start-up"));
    return 0;
}
