#include "ui/navigation/page_stack.h"
#include "ui/navigation/page_transition.h"
#include "ui/ui_context.h"

#include "animations.h"
#include "task_probe.h"

#include <QPointer>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::TaskProbe;

namespace {

void flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QWidget *page(const char *name) {
    auto *widget = new QWidget;
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

class PageStackTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<UiContext> _context;
    std::unique_ptr<PageStack> _stack;

    // Pushes without animations and checks the push ended at once.
    void pushNow(QWidget *widget) {
        TaskProbe<void> probe(_stack->push(widget));
        QVERIFY(probe.done());
    }

    QWidget *transitionLayer() const {
        for (QWidget *child : _stack->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (child->objectName().isEmpty() && child->isVisible()) {
                return child;
            }
        }
        return nullptr;
    }

private slots:
    void init() {
        _context = std::make_unique<UiContext>(AppTheme::light(), AppLanguage::English);
        _context->setAnimationsEnabled(false);
        _stack = std::make_unique<PageStack>(_context.get());
        _stack->resize(800, 600);
        _stack->show();
    }

    void cleanup() {
        _stack.reset();
        flush();
        _context.reset();
    }

    void pushPopReplace() {
        pushNow(page("home"));
        pushNow(page("article"));
        QCOMPARE(_stack->depth(), 2);
        QCOMPARE(_stack->top()->objectName(), QStringLiteral("article"));
        QCOMPARE(_stack->top()->geometry(), QRect(0, 0, 800, 600));
        QVERIFY(_stack->top()->isVisible());
        QVERIFY(!_stack->pageAt(0)->isVisible());

        QPointer<QWidget> article = _stack->top();
        TaskProbe<void> replaced(_stack->replace(page("translation")));
        QVERIFY(replaced.done());
        QCOMPARE(_stack->depth(), 2);
        QCOMPARE(_stack->top()->objectName(), QStringLiteral("translation"));
        flush();
        QVERIFY(!article); // the replaced page is deleted

        QPointer<QWidget> translation = _stack->top();
        TaskProbe<void> popped(_stack->pop());
        QVERIFY(popped.done());
        QCOMPARE(_stack->depth(), 1);
        QVERIFY(_stack->top()->isVisible());
        flush();
        QVERIFY(!translation);

        // The last page stays.
        TaskProbe<void> nothing(_stack->pop());
        QVERIFY(nothing.done());
        QCOMPARE(_stack->depth(), 1);
    }

    void resultsOfPages_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QVariant>("expected"); // invalid: no result
        QTest::newRow("popped with a result") << "pop 42" << QVariant(42);
        QTest::newRow("popped without one") << "pop" << QVariant();
        QTest::newRow("replaced") << "replace" << QVariant();
        QTest::newRow("deleted") << "delete" << QVariant();
        QTest::newRow("stack destroyed") << "destroy stack" << QVariant();
    }

    void resultsOfPages() {
        QFETCH(QString, how);
        QFETCH(QVariant, expected);
        pushNow(page("home"));
        QWidget *picker = page("picker");
        TaskProbe<PageStack::PageResult> probe(_stack->pushForResult(picker));
        if (how == "pop 42") {
            _stack->pop(42);
        } else if (how == "pop") {
            _stack->pop();
        } else if (how == "replace") {
            _stack->replace(page("other"));
        } else if (how == "delete") {
            delete picker;
            QCOMPARE(_stack->depth(), 1);
            QVERIFY(_stack->top()->isVisible());
        } else if (how == "destroy stack") {
            _stack.reset();
        }
        flush();
        QVERIFY(probe.done());
        QCOMPARE(probe.result().value_or(QVariant()), expected);
    }

    void pushWaitsForItsTransition() {
        pushNow(page("home"));
        _context->setAnimationsEnabled(true);
        QWidget *article = page("article");
        TaskProbe<void> probe(_stack->push(article));
        QVERIFY(_stack->isTransitioning());
        // The pages are already in their final state; a picture of them moves on top.
        QVERIFY(article->isVisible());
        QVERIFY(!_stack->pageAt(0)->isVisible());
        QWidget *layer = transitionLayer();
        QVERIFY(layer);
        QCOMPARE(layer->geometry(), _stack->rect());
        flush();
        QVERIFY(!probe.done());
        QCOMPARE(testing::finishAnimations(_stack.get()), 1);
        flush();
        QVERIFY(probe.done());
        QVERIFY(!_stack->isTransitioning());
        QVERIFY(!transitionLayer());
    }

    void aNewChangeFinishesTheRunningTransition() {
        pushNow(page("home"));
        _context->setAnimationsEnabled(true);
        TaskProbe<void> first(_stack->push(page("article")));
        QPointer<QWidget> article = _stack->top();
        TaskProbe<void> second(_stack->pop());
        flush();
        QVERIFY(first.done());
        QVERIFY(!second.done());
        QVERIFY(article); // kept until its exit has played
        testing::finishAnimations(_stack.get());
        flush();
        QVERIFY(second.done());
        QVERIFY(!article);
        QCOMPARE(_stack->depth(), 1);
    }

    void stackDestroyedMidTransition() {
        pushNow(page("home"));
        _context->setAnimationsEnabled(true);
        TaskProbe<void> probe(_stack->push(page("article")));
        _stack.reset();
        flush();
        QVERIFY(probe.done());
    }

    void frames_data() {
        QTest::addColumn<int>("transition");
        QTest::addColumn<qreal>("progress");
        QTest::addColumn<int>("direction");
        QTest::addColumn<qreal>("opacity");
        QTest::addColumn<QPointF>("offset");
        const int fade = int(PageTransition::FadeUpwards);
        const int slide = int(PageTransition::HorizontalSlide);
        // A 400 × 800 page rises by a quarter of its height.
        QTest::newRow("fade: start") << fade << 0.0 << int(Qt::LeftToRight) << 0.0 << QPointF(0, 200);
        QTest::newRow("fade: end") << fade << 1.0 << int(Qt::LeftToRight) << 1.0 << QPointF(0, 0);
        QTest::newRow("slide: start") << slide << 0.0 << int(Qt::LeftToRight) << 1.0 << QPointF(400, 0);
        QTest::newRow("slide: start, right to left") << slide << 0.0 << int(Qt::RightToLeft) << 1.0 << QPointF(-400, 0);
        QTest::newRow("slide: end") << slide << 1.0 << int(Qt::RightToLeft) << 1.0 << QPointF(0, 0);
    }

    void frames() {
        QFETCH(int, transition);
        QFETCH(qreal, progress);
        QFETCH(int, direction);
        QFETCH(qreal, opacity);
        QFETCH(QPointF, offset);
        const PageFrame frame = PageFrame::at(PageTransition(transition), MotionStyle{}, progress, QSizeF(400, 800),
                                              Qt::LayoutDirection(direction));
        QCOMPARE(frame.opacity, opacity);
        QCOMPARE(frame.offset, offset);
    }

    void fadeIsMonotonic() {
        // Partway, the page is partly faded and partly risen, and both only move one way.
        qreal lastOpacity = -1;
        qreal lastRise = 1e9;
        for (int step = 0; step <= 20; ++step) {
            const PageFrame frame = PageFrame::at(PageTransition::FadeUpwards, MotionStyle{}, step / 20.0, QSizeF(400, 800),
                                                  Qt::LeftToRight);
            QVERIFY(frame.opacity >= lastOpacity);
            QVERIFY(frame.offset.y() <= lastRise);
            lastOpacity = frame.opacity;
            lastRise = frame.offset.y();
        }
        const PageFrame middle = PageFrame::at(PageTransition::FadeUpwards, MotionStyle{}, 0.5, QSizeF(400, 800), Qt::LeftToRight);
        QVERIFY(middle.opacity > 0 && middle.opacity < 1);
        QVERIFY(middle.offset.y() > 0 && middle.offset.y() < 200);
    }
};

QTEST_MAIN(PageStackTest)
#include "page_stack_test.moc"
