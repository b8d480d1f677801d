#include "ui/overlays/snack_bar_queue.h"

namespace quorvane::ui {

SnackBarQueue::SnackBarQueue(platform::Timers *timers, QObject *parent) : QObject(parent), _timers(timers) {}

void SnackBarQueue::enqueue(Message message) {
    _waiting.append(std::move(message));
    if (!_current) {
        showNext();
    }
}

void SnackBarQueue::showNext() {
    _timer.reset();
    _expired = false;
    if (_waiting.isEmpty()) {
        _current.reset();
        return;
    }
    _current = _waiting.takeFirst();
    _timer = _timers->singleShot(_current->duration, [this] { expireCurrent(); });
    emit shown();
}

void SnackBarQueue::expireCurrent() {
    if (!_current || _expired) {
        return;
    }
    _expired = true;
    _timer.reset();
    emit expired();
}

void SnackBarQueue::next() {
    if (_current && !_expired) {
        return; // still on its time
    }
    showNext();
}

void SnackBarQueue::clear() {
    _waiting.clear();
    expireCurrent();
}

} // namespace quorvane::ui
