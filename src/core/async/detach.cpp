#include "core/async/detach.h"

#include <QDebug>

#include <stdexcept>

namespace quorvane {

namespace {

DetachedErrorReporter &reporter() {
    static DetachedErrorReporter current;
    return current;
}

QString describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

QCoro::Task<> runReporting(QCoro::Task<> task, QString what) {
    try {
        co_await std::move(task);
    } catch (...) {
        reportDetachedError(what, std::current_exception());
    }
}

} // namespace

void setDetachedErrorReporter(DetachedErrorReporter newReporter) { reporter() = std::move(newReporter); }

void reportDetachedError(const QString &what, std::exception_ptr error) {
    const QString text = describe(error);
    if (reporter()) {
        reporter()(what, text);
    } else {
        qWarning().noquote() << what << "failed:" << text;
    }
}

void detach(QCoro::Task<> task, QString what) {
    // The returned task is dropped on purpose: the coroutine runs on and frees itself when done.
    runReporting(std::move(task), std::move(what));
}

} // namespace quorvane
