#include "platform/qt_timers.h"

#include <QObject>
#include <QTimer>

namespace quorvane::platform {

namespace {

// The timer is bound to this object: destroying it cancels the timer. Qt deletes its internal
// single-shot timer itself, so dropping the handle from inside the callback is safe.
class QtTimerHandle final : public TimerHandle {
public:
    QObject context;
};

} // namespace

std::unique_ptr<TimerHandle> QtTimers::singleShot(std::chrono::milliseconds delay, std::function<void()> onTimeout) {
    auto handle = std::make_unique<QtTimerHandle>();
    QTimer::singleShot(delay, &handle->context, std::move(onTimeout));
    return handle;
}

} // namespace quorvane::platform
