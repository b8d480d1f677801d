#include "ui/overlays/modal_layer.h"
#include "ui/overlays/overlay_host.h"
#include "ui/ui_context.h"

#include "animations.h"
#include "fake_timers.h"
#include "task_probe.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace quorvane;
using namespace quorvane::ui;
using namespace std::chrono_literals;
using quorvane::testing::ManualTimers;
using quorvane::testing::TaskProbe;

namespace {

// Sheet content with a choice button that closes the sheet with its value, the way pickers do.
class Choices : public QWidget {
public:
    explicit Choices(int preferredHeight = 200) {
        auto *column = new QVBoxLayout(this);
        field = new QLineEdit(this);
        column->addWidget(field);
        for (const char *value : {"en", "zh-CN"}) {
            auto *button = new QPushButton(QString::fromLatin1(value), this);
            connect(button, &QPushButton::clicked, this, [this, value] { OverlayHost::close(this, QString::fromLatin1(value)); });
            column->addWidget(button);
            buttons.append(button);
        }
        setMinimumHeight(preferredHeight);
    }
    QLineEdit *field;
    QList<QPushButton *> buttons;
};

void flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void sendMouse(QWidget *widget, QEvent::Type type, QPointF local, Qt::MouseButton button, Qt::MouseButtons buttons, quint64 time) {
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, Qt::NoModifier);
    event.setTimestamp(time);
    QApplication::sendEvent(widget, &event);
}

// A screen that opens a sheet and, after the await, touches itself only through a guard.
class Screen : public QWidget {
public:
    QCoro::Task<> pick(OverlayHost *host, int *outcome) {
        QPointer<Screen> self(this);
        const OverlayHost::Result result = co_await host->showSheet(new Choices, {.owner = this});
        if (!self) {
            *outcome = result ? 2 : 1; // gone, and the sheet dismissed
            co_return;
        }
        picked = result;
        *outcome = 3;
    }
    OverlayHost::Result picked;
};

} // namespace

class OverlayHostTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<UiContext> _context;
    std::unique_ptr<ManualTimers> _timers;
    std::unique_ptr<QWidget> _window;
    QPointer<OverlayHost> _host;

    ModalLayer *layer() const { return _host->findChild<ModalLayer *>(); }

private slots:
    void init() {
        _context = std::make_unique<UiContext>(AppTheme::light(), AppLanguage::English);
        _context->setAnimationsEnabled(false);
        _timers = std::make_unique<ManualTimers>();
        _window = std::make_unique<QWidget>();
        _window->resize(1000, 800);
        _host = new OverlayHost(_context.get(), _timers.get(), _window.get());
        _window->show();
    }

    void cleanup() {
        _window.reset();
        flush();
        _timers.reset();
        _context.reset();
    }

    void hiddenWhileEmptyAndFindableFromInside() {
        QVERIFY(!_host->isVisible());
        auto *deep = new QWidget(new QWidget(_window.get()));
        QCOMPARE(OverlayHost::of(deep), _host.data());
    }

    // Each way a sheet ends, and what the awaiting code gets.
    void sheetResult_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QVariant>("expected"); // invalid: dismissed
        QTest::newRow("choice") << "choice" << QVariant(QStringLiteral("zh-CN"));
        QTest::newRow("escape on the layer") << "escape" << QVariant();
        QTest::newRow("escape in a text field") << "escape in field" << QVariant();
        QTest::newRow("scrim tap") << "scrim" << QVariant();
        QTest::newRow("dragged past half") << "drag far" << QVariant();
        QTest::newRow("flung down") << "fling" << QVariant();
        QTest::newRow("content deleted") << "delete content" << QVariant();
    }

    void sheetResult() {
        QFETCH(QString, how);
        QFETCH(QVariant, expected);
        auto *content = new Choices;
        TaskProbe<OverlayHost::Result> probe(_host->showSheet(content, {.dragHandle = true}));
        QVERIFY(_host->isVisible());
        QCOMPARE(_host->openCount(), 1);
        QVERIFY(OverlayHost::isOpen(content->buttons[0]));
        QWidget *panel = content->parentWidget();

        if (how == "choice") {
            QTest::mouseClick(content->buttons[1], Qt::LeftButton);
        } else if (how == "escape") {
            QTest::keyClick(layer(), Qt::Key_Escape);
        } else if (how == "escape in field") {
            QTest::keyClick(content->field, Qt::Key_Escape);
        } else if (how == "scrim") {
            QVERIFY(!panel->geometry().contains(QPoint(20, 20)));
            QTest::mouseClick(layer(), Qt::LeftButton, {}, QPoint(20, 20));
        } else if (how == "drag far" || how == "fling") {
            const bool fling = how == "fling";
            const qreal distance = fling ? 40 : panel->height() * 0.6;
            sendMouse(panel, QEvent::MouseButtonPress, {100, 5}, Qt::LeftButton, Qt::LeftButton, 1000);
            // Slow drags move 1 px per 10 ms; the fling covers its distance in 20 ms.
            sendMouse(panel, QEvent::MouseMove, {100, 5 + distance / 2}, Qt::NoButton, Qt::LeftButton, fling ? 1010 : 1000 + quint64(distance * 5));
            sendMouse(panel, QEvent::MouseMove, {100, 5 + distance}, Qt::NoButton, Qt::LeftButton, fling ? 1020 : 1000 + quint64(distance * 10));
            sendMouse(panel, QEvent::MouseButtonRelease, {100, 5 + distance}, Qt::LeftButton, Qt::NoButton, fling ? 1021 : 1001 + quint64(distance * 10));
        } else if (how == "delete content") {
            delete content;
        }

        QVERIFY(!probe.done()); // resumes from the event loop, never inside the panel's own handler
        flush();
        QVERIFY(probe.done());
        if (expected.isValid()) {
            QVERIFY(probe.result().has_value());
            QCOMPARE(*probe.result(), expected);
        } else {
            QVERIFY(!probe.result().has_value());
        }
        QCOMPARE(_host->openCount(), 0);
        QVERIFY(!layer());
        QVERIFY(!_host->isVisible());
    }

    void shortDragSettlesBack() {
        auto *content = new Choices;
        TaskProbe<OverlayHost::Result> probe(_host->showSheet(content));
        QWidget *panel = content->parentWidget();
        const QRect placed = panel->geometry();
        sendMouse(panel, QEvent::MouseButtonPress, {100, 5}, Qt::LeftButton, Qt::LeftButton, 1000);
        sendMouse(panel, QEvent::MouseMove, {100, 25}, Qt::NoButton, Qt::LeftButton, 1200);
        QCOMPARE(panel->geometry().top(), placed.top() + 20);
        sendMouse(panel, QEvent::MouseButtonRelease, {100, 25}, Qt::LeftButton, Qt::NoButton, 1400);
        flush();
        QVERIFY(!probe.done());
        QCOMPARE(panel->geometry(), placed);
    }

    // Focus moves into the panel, Tab cycles among its controls only, and closing gives focus back.
    void keyboardStaysInsideThePanel() {
        auto *search = new QLineEdit(_window.get());
        search->show();
        _window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(_window.get()));
        search->setFocus();
        QCOMPARE(QApplication::focusWidget(), search);

        auto *content = new Choices;
        TaskProbe<OverlayHost::Result> probe(_host->showSheet(content));
        QCOMPARE(QApplication::focusWidget(), content->field);
        const QList<QWidget *> cycle{content->buttons[0], content->buttons[1], content->field, content->buttons[0]};
        for (QWidget *expected : cycle) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), content->field);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        flush();
        QVERIFY(probe.done());
        QCOMPARE(QApplication::focusWidget(), search);
    }

    void notDismissibleIgnoresEscapeAndScrim() {
        auto *content = new Choices;
        TaskProbe<OverlayHost::Result> probe(_host->showDialog(content, {.dismissible = false}));
        QTest::keyClick(layer(), Qt::Key_Escape);
        QTest::mouseClick(layer(), Qt::LeftButton, {}, QPoint(5, 5));
        flush();
        QVERIFY(!probe.done());
        OverlayHost::close(content, 7);
        flush();
        QVERIFY(probe.done());
        QCOMPARE(probe.result()->toInt(), 7);
    }

    // Sheets sit on the bottom edge, at most 640 wide and centred; dialogs are centred, between their
    // least and greatest widths.
    void placement_data() {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("contentHeight");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("sheet, wide window") << true << QSize(1000, 800) << 200 << QRect(180, 600, 640, 200);
        QTest::newRow("sheet, narrow window") << true << QSize(400, 800) << 200 << QRect(0, 600, 400, 200);
        QTest::newRow("sheet, taller than 9/16") << true << QSize(1000, 800) << 2000 << QRect(180, 350, 640, 450);
        QTest::newRow("dialog, wide window") << false << QSize(1000, 800) << 200 << QRect(220, 300, 560, 200);
        QTest::newRow("dialog, narrow window") << false << QSize(300, 800) << 200 << QRect(40, 300, 220, 200);
    }

    void placement() {
        QFETCH(bool, sheet);
        QFETCH(QSize, window);
        QFETCH(int, contentHeight);
        QFETCH(QRect, expected);
        _window->resize(window);
        flush();
        auto *content = new QWidget;
        content->setMinimumSize(600, contentHeight);
        if (sheet) {
            TaskProbe<OverlayHost::Result> probe(_host->showSheet(content));
        } else {
            TaskProbe<OverlayHost::Result> probe(_host->showDialog(content));
        }
        QCOMPARE(_host->geometry(), QRect(QPoint(0, 0), window));
        QCOMPARE(content->parentWidget()->geometry(), expected);
    }

    void followsWindowResize() {
        auto *content = new QWidget;
        content->setMinimumHeight(100);
        TaskProbe<OverlayHost::Result> probe(_host->showSheet(content));
        _window->resize(600, 500);
        flush();
        QCOMPARE(layer()->geometry(), QRect(0, 0, 600, 500));
        QCOMPARE(content->parentWidget()->geometry(), QRect(0, 400, 600, 100));
    }

    void stackedPanelsCloseInnermostFirst() {
        auto *first = new Choices;
        auto *second = new Choices;
        TaskProbe<OverlayHost::Result> outer(_host->showSheet(first));
        TaskProbe<OverlayHost::Result> inner(_host->showDialog(second));
        QCOMPARE(_host->openCount(), 2);
        QTest::keyClick(second->field, Qt::Key_Escape);
        flush();
        QVERIFY(inner.done());
        QVERIFY(!outer.done());
        _host->dismissAll();
        flush();
        QVERIFY(outer.done());
        QVERIFY(!outer.result());
    }

    // The opener goes away while its sheet is open: the sheet closes and the awaiting coroutine
    // resumes with "dismissed", touching no freed memory (run under AddressSanitizer).
    void ownerDestroyedWhileOpen() {
        auto *screen = new Screen;
        screen->setParent(_window.get());
        int outcome = 0;
        TaskProbe<void> probe(screen->pick(_host, &outcome));
        QCOMPARE(_host->openCount(), 1);
        delete screen;
        QCOMPARE(_host->openCount(), 0);
        flush();
        QVERIFY(probe.done());
        QCOMPARE(outcome, 1);
        QVERIFY(!layer());
    }

    void hostDestroyedWhileOpen() {
        auto *screen = new Screen;
        screen->setParent(_window.get());
        int outcome = 0;
        TaskProbe<void> probe(screen->pick(_host, &outcome));
        auto *dialogContent = new Choices;
        TaskProbe<OverlayHost::Result> dialog(_host->showDialog(dialogContent));
        _host->showSnackBar(QStringLiteral("Saved"));
        QPointer<Choices> content(dialogContent);
        delete _host;
        QVERIFY(!content);
        flush();
        QVERIFY(probe.done());
        QVERIFY(dialog.done());
        QVERIFY(!dialog.result());
        QCOMPARE(outcome, 3);
        QVERIFY(!screen->picked);
        QCOMPARE(_timers->pendingCount(), 0);
    }

    void windowDestroyedWhileClosing() {
        _context->setAnimationsEnabled(true);
        auto *content = new Choices;
        TaskProbe<OverlayHost::Result> probe(_host->showSheet(content));
        OverlayHost::close(content, 1);
        QVERIFY(layer()->isClosing());
        _window.reset(); // mid-exit
        flush();
        QVERIFY(probe.done());
        QCOMPARE(probe.result()->toInt(), 1);
    }

    void sheetSlidesInAndOut() {
        _context->setAnimationsEnabled(true);
        auto *content = new Choices;
        TaskProbe<OverlayHost::Result> probe(_host->showSheet(content));
        QWidget *panel = content->parentWidget();
        QVERIFY(panel->geometry().top() >= _host->height()); // starts below the window
        QCOMPARE(testing::finishAnimations(_host), 1);
        QCOMPARE(panel->geometry().bottom(), _host->height() - 1);

        QTest::keyClick(layer(), Qt::Key_Escape);
        flush();
        QVERIFY(probe.done());      // resolved right away…
        QVERIFY(layer());           // …while the sheet sinks
        QVERIFY(!OverlayHost::isOpen(content));
        testing::finishAnimations(_host);
        flush();
        QVERIFY(!layer());
        QVERIFY(!_host->isVisible());
    }

    // Snack bars queue: each shows for its own duration, the next when it has gone.
    void snackBarsQueue() {
        _host->showSnackBar(QStringLiteral("first"));
        _host->showSnackBar(QStringLiteral("second"), 2s);
        _host->showSnackBar(QStringLiteral("third"), 1500ms);
        QCOMPARE(_host->snackBarText(), QStringLiteral("first"));
        QVERIFY(_host->isVisible());

        const QList<std::pair<std::chrono::milliseconds, QString>> steps{
            {3999ms, "first"}, {1ms, "second"}, {1999ms, "second"}, {1ms, "third"}, {1499ms, "third"}, {1ms, ""},
        };
        for (const auto &[step, shown] : steps) {
            _timers->advance(step);
            QCOMPARE(_host->snackBarText(), shown);
        }
        QVERIFY(!_host->isVisible());
    }

    void snackBarLeavesTheRestOfTheWindowLive() {
        _host->showSnackBar(QStringLiteral("Link copied"));
        QVERIFY(!_host->mask().isEmpty());
        QVERIFY(!_host->mask().contains(QPoint(10, 10)));
        const QRect barRect = _host->mask().boundingRect();
        QVERIFY(barRect.width() <= 600);
        QVERIFY(qAbs(barRect.center().x() - _host->width() / 2) <= 1);
        QVERIFY(barRect.bottom() < _host->height());
        QVERIFY(barRect.bottom() >= _host->height() - 20);
        // An open sheet takes the whole window again.
        TaskProbe<OverlayHost::Result> probe(_host->showSheet(new Choices));
        QVERIFY(_host->mask().isEmpty());
    }

    void snackBarWaitsForTheFadeOut() {
        _context->setAnimationsEnabled(true);
        _host->showSnackBar(QStringLiteral("first"), 1s);
        _host->showSnackBar(QStringLiteral("second"));
        testing::finishAnimations(_host);
        _timers->advance(1s);
        QCOMPARE(_host->snackBarText(), QStringLiteral("first")); // fading out
        testing::finishAnimations(_host);
        QCOMPARE(_host->snackBarText(), QStringLiteral("second"));
    }

    void clearingSnackBars() {
        _host->showSnackBar(QStringLiteral("first"));
        _host->showSnackBar(QStringLiteral("second"));
        _host->clearSnackBars();
        QCOMPARE(_host->snackBarText(), QString());
        QCOMPARE(_timers->pendingCount(), 0);
        _host->showSnackBar(QStringLiteral("third"), 1s);
        QCOMPARE(_host->snackBarText(), QStringLiteral("third"));
    }
};

QTEST_MAIN(OverlayHostTest)
#include "overlay_host_test.moc"
