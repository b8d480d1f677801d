#pragma once

#include <QEventLoop>

#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

namespace quorvane::testing {

namespace detail {

template <typename T>
QCoro::Task<> collect(QCoro::Task<T> task, std::optional<T> &result, std::exception_ptr &error, bool &done,
                      QEventLoop &loop) {
    try {
        result = co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}

inline QCoro::Task<> collect(QCoro::Task<> task, std::exception_ptr &error, bool &done, QEventLoop &loop) {
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}

} // namespace detail

// Runs a task to its end in a nested event loop and returns its result or rethrows its error.
// (QCoro::waitFor never returns when the task throws.) For tests only.
template <typename T>
T runTask(QCoro::Task<T> task) {
    QEventLoop loop;
    std::exception_ptr error;
    bool done = false;
    if constexpr (std::is_void_v<T>) {
        detail::collect(std::move(task), error, done, loop);
        if (!done) {
            loop.exec();
        }
        if (error) {
            std::rethrow_exception(error);
        }
    } else {
        std::optional<T> result;
        detail::collect(std::move(task), result, error, done, loop);
        if (!done) {
            loop.exec();
        }
        if (error) {
            std::rethrow_exception(error);
        }
        return std::move(*result);
    }
}

} // namespace quorvane::testing
