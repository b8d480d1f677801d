#pragma once

#include "platform/timers.h"

#include <QList>

#include <chrono>
#include <memory>

namespace quorvane::testing {

// Timers on a hand-driven clock: nothing fires until advance() moves time past a timer's due time.
class ManualTimers final : public platform::Timers {
public:
    ManualTimers();
    std::unique_ptr<platform::TimerHandle> singleShot(std::chrono::milliseconds delay,
                                                      std::function<void()> onTimeout) override;

    // Moves time forward by `step`, firing every timer that falls due on the way in due order (timers
    // that fire may start new ones, which fire too when they fall due within the step).
    void advance(std::chrono::milliseconds step);
    std::chrono::milliseconds now() const;
    int pendingCount() const;

private:
    struct Entry {
        quint64 id;
        std::chrono::milliseconds due;
        std::function<void()> onTimeout;
    };
    struct State {
        std::chrono::milliseconds now{0};
        quint64 nextId = 1;
        QList<Entry> entries;
    };
    class Handle;

    std::shared_ptr<State> _state;
};

} // namespace quorvane::testing
