#include "app/app_entry.h"

#include "app/main.h"
#include "core/async/detach.h"

#include <QCoreApplication>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
#if defined(__GLIBC__)
    // Large blocks (decoded pictures, window grabs for fades) are mapped on their own and go back to the
    // system when freed. glibc otherwise raises this threshold after the first such block is freed, and
    // the later ones then stay in the heap, holding megabytes that no longer serve anything.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    quorvane::detach(start(*context), QStringLiteral("Start-up"));
    return 0;
}
