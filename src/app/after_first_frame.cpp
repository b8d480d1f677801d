#include "app/after_first_frame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace quorvane::app {

namespace {

class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWindow *window, std::function<void()> action)
        : QObject(window), _window(window), _action(std::move(action)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == _window && event->type() == QEvent::Expose && _window->isExposed()) {
            _window->removeEventFilter(this);
            // Widgets paint and flush while the expose event is handled: the frame is out once it returns.
            QTimer::singleShot(0, this, [this] {
                const auto action = std::move(_action);
                deleteLater();
                action();
            });
        }
        return false;
    }

private:
    QWindow *_window;
    std::function<void()> _action;
};

} // namespace

void runAfterFirstFrame(QWidget *window, std::function<void()> action) {
    QWindow *native = window ? window->windowHandle() : nullptr;
    if (native == nullptr || native->isExposed()) {
        QTimer::singleShot(0, [action = std::move(action)] { action(); });
        return;
    }
    new FirstFrameWatch(native, std::move(action));
}

} // namespace quorvane::app
