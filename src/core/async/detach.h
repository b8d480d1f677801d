#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <utility>

namespace quorvane {

// Where the errors of detached work go. By default they are printed to the console; tests replace it.
using DetachedErrorReporter = std::function<void(const QString &what, const QString &error)>;
void setDetachedErrorReporter(DetachedErrorReporter reporter);
void reportDetachedError(const QString &what, std::exception_ptr error);

// Starts fire-and-forget work. An unawaited QCoro::Task would drop its exception silently; this
// catches it and reports it with `what` naming the work.
void detach(QCoro::Task<> task, QString what);

// The same for work whose result nobody needs.
template <typename T>
void detach(QCoro::Task<T> task, QString what) {
    detach([](QCoro::Task<T> work) -> QCoro::Task<> { co_await std::move(work); }(std::move(task)), std::move(what));
}

// Runs `task` and hands its result to `then` only while `receiver` is alive. The way for a widget to
// start work that may outlive it: the callback never runs on a destroyed receiver.
template <typename T, typename Then>
void detachFor(QObject *receiver, QCoro::Task<T> task, Then then, QString what) {
    detach([](QPointer<QObject> guard, QCoro::Task<T> work, Then callback) -> QCoro::Task<> {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(work);
            if (guard) {
                callback();
            }
        } else {
            T result = co_await std::move(work);
            if (guard) {
                callback(std::move(result));
            }
        }
    }(QPointer<QObject>(receiver), std::move(task), std::move(then)),
           std::move(what));
}

} // namespace quorvane
