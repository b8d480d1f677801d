// The yardstick for the host's start-up: an empty Qt Widgets window of the host's size and place. With
// QUORVANE_EXIT_AFTER_FIRST_FRAME set it notices its first frame exactly as the host does (the first
// expose of its native window, once the paint it caused is out), reports the moment on the monotonic clock
// and closes; bench/startup_bench.py runs it side by side with the reader.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>

namespace {

class EmptyWindow : public QWidget {
public:
    explicit EmptyWindow(bool closeAfterFirstFrame) : _closeAfterFirstFrame(closeAfterFirstFrame) {}

    void showWatched() {
        winId();
        windowHandle()->installEventFilter(this);
        show();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!_frameShown && watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
            _frameShown = true;
            QTimer::singleShot(0, this, [this] {
                if (_closeAfterFirstFrame) {
                    const auto now = std::chrono::steady_clock::now().time_since_epoch();
                    std::fprintf(stderr, "first frame: %lld ns\n",
                                 static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
                    close();
                }
            });
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    bool _closeAfterFirstFrame;
    bool _frameShown = false;
};

} // namespace

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    EmptyWindow window(qEnvironmentVariableIsSet("QUORVANE_EXIT_AFTER_FIRST_FRAME"));
    window.setWindowTitle(QStringLiteral("Empty"));
    window.resize(1440, 940);
    window.move(10, 10);
    window.showWatched();
    return QApplication::exec();
}
