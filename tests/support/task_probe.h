#pragma once

#include <QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace quorvane::testing {

// Starts a task and records when it ends and with what, without running an event loop of its own:
// the test drives events (QCoreApplication::processEvents) and looks at done() in between.
template <typename T>
class TaskProbe {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    struct State {
        bool done = false;
        std::optional<Stored> result;
        std::exception_ptr error;
    };

public:
    explicit TaskProbe(QCoro::Task<T> task) : _state(std::make_shared<State>()) { run(std::move(task), _state); }

    bool done() const { return _state->done; }
    bool failed() const { return bool(_state->error); }
    const Stored &result() const { return *_state->result; }

private:
    static QCoro::Task<> run(QCoro::Task<T> task, std::shared_ptr<State> state) {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                state->result = true;
            } else {
                state->result = co_await std::move(task);
            }
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done = true;
    }

    std::shared_ptr<State> _state;
};

} // namespace quorvane::testing
