#pragma once

#include "platform/timers.h"

namespace quorvane::platform {

// Timers on Qt's own single-shot timers.
class QtTimers final : public Timers {
public:
    std::unique_ptr<TimerHandle> singleShot(std::chrono::milliseconds delay, std::function<void()> onTimeout) override;
};

} // namespace quorvane::platform
