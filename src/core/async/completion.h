#pragma once

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>

#include <QCoroTask>

#include <coroutine>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace quorvane {

// A result that arrives once, later: one side resolves it, coroutines `co_await` it. Copies share the
// one result, so the resolving side and the waiting side each keep a copy and neither outlives the
// other's memory.
//
// The first resolve() wins; later ones are ignored. Waiters are resumed from the event loop, never
// from inside resolve(), so resolving from a destructor or from an event handler of a widget that is
// about to go away is safe: the waiter runs once that code has returned.
//
//     Completion<int> done;
//     …  done.resolve(42);                 // somewhere, once
//     int value = co_await done;            // somewhere else
//
// Whoever holds the resolving side must resolve on every path (on destruction too), or the waiting
// coroutine stays suspended for ever.
template <typename T = void>
class Completion {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    struct State {
        std::optional<Stored> value;
        QList<std::coroutine_handle<>> waiters;
        bool resumePosted = false;
    };

public:
    Completion() : _state(std::make_shared<State>()) {}

    bool isResolved() const { return _state->value.has_value(); }

    void resolve()
        requires std::is_void_v<T>
    {
        settle(std::monostate{});
    }

    template <typename U>
        requires(!std::is_void_v<T> && std::is_constructible_v<T, U &&>)
    void resolve(U &&value) {
        settle(Stored(std::forward<U>(value)));
    }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<State> state) : _state(std::move(state)) {}
        Awaiter(const Awaiter &) = delete;
        Awaiter &operator=(const Awaiter &) = delete;
        ~Awaiter() {
            // A frame destroyed while still suspended must not be resumed later.
            if (_handle) {
                _state->waiters.removeOne(_handle);
            }
        }

        bool await_ready() const noexcept { return _state->value.has_value(); }
        void await_suspend(std::coroutine_handle<> handle) {
            _handle = handle;
            _state->waiters.append(handle);
        }
        T await_resume() {
            _handle = {};
            if constexpr (!std::is_void_v<T>) {
                return *_state->value;
            }
        }

    private:
        std::shared_ptr<State> _state;
        std::coroutine_handle<> _handle;
    };

    Awaiter operator co_await() const { return Awaiter(_state); }

    // The result as a task, for APIs that hand out QCoro::Task.
    QCoro::Task<T> task() const { return waitFor(*this); }

private:
    static QCoro::Task<T> waitFor(Completion completion) { co_return co_await completion; }

    void settle(Stored value) {
        if (_state->value) {
            return;
        }
        _state->value.emplace(std::move(value));
        if (_state->waiters.isEmpty() || _state->resumePosted) {
            return;
        }
        _state->resumePosted = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [state = _state] {
                // Each waiter is taken off the list before it runs; a waiter whose frame goes away in
                // the meantime has removed itself.
                while (!state->waiters.isEmpty()) {
                    state->waiters.takeFirst().resume();
                }
            },
            Qt::QueuedConnection);
    }

    std::shared_ptr<State> _state;
};

} // namespace quorvane
