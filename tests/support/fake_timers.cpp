#include "fake_timers.h"

#include <algorithm>

namespace quorvane::testing {

class ManualTimers::Handle final : public platform::TimerHandle {
public:
    Handle(std::weak_ptr<State> state, quint64 id) : _state(std::move(state)), _id(id) {}
    ~Handle() override {
        if (auto state = _state.lock()) {
            state->entries.removeIf([this](const Entry &entry) { return entry.id == _id; });
        }
    }

private:
    std::weak_ptr<State> _state;
    quint64 _id;
};

ManualTimers::ManualTimers() : _state(std::make_shared<State>()) {}

std::unique_ptr<platform::TimerHandle> ManualTimers::singleShot(std::chrono::milliseconds delay,
                                                                std::function<void()> onTimeout) {
    const quint64 id = _state->nextId++;
    _state->entries.append({id, _state->now + std::max(delay, std::chrono::milliseconds(0)), std::move(onTimeout)});
    return std::make_unique<Handle>(_state, id);
}

void ManualTimers::advance(std::chrono::milliseconds step) {
    const std::chrono::milliseconds end = _state->now + step;
    for (;;) {
        auto next = std::min_element(_state->entries.begin(), _state->entries.end(),
                                     [](const Entry &a, const Entry &b) {
                                         return a.due < b.due || (a.due == b.due && a.id < b.id);
                                     });
        if (next == _state->entries.end() || next->due > end) {
            break;
        }
        _state->now = next->due;
        std::function<void()> onTimeout = std::move(next->onTimeout);
        _state->entries.erase(next);
        onTimeout();
    }
    _state->now = end;
}

std::chrono::milliseconds ManualTimers::now() const { return _state->now; }

int ManualTimers::pendingCount() const { return int(_state->entries.size()); }

} // namespace quorvane::testing
