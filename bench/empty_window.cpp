// The yardstick for the host's start-up: an empty Qt Widgets window of the same size that closes after
// its first paint. Measure both with /usr/bin/time -v.

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

class EmptyWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override {
        if (!_painted) {
            _painted = true;
            QTimer::singleShot(0, this, &QWidget::close);
        }
    }

private:
    bool _painted = false;
};

} // namespace

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    EmptyWindow window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.resize(1440, 940);
    window.move(10, 10);
    window.show();
    return QApplication::exec();
}
