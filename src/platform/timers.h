#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace quorvane::platform {

// A running one-shot timer. Dropping the handle cancels it; dropping it from inside its own callback is
// allowed.
class TimerHandle {
public:
    virtual ~TimerHandle() = default;
};

// Starts one-shot timers on the event loop. Logic that waits for time takes a Timers, so tests can move
// time forward by hand instead of sleeping.
class Timers {
public:
    virtual ~Timers() = default;
    // Runs `onTimeout` once, `delay` from now, unless the returned handle is dropped first.
    [[nodiscard]] virtual std::unique_ptr<TimerHandle> singleShot(std::chrono::milliseconds delay,
                                                                  std::function<void()> onTimeout) = 0;
};

} // namespace quorvane::platform
