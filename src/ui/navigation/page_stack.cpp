#include "ui/navigation/page_stack.h"

#include "ui/navigation/page_transition.h"
#include "ui/ui_context.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>

namespace quorvane::ui {

// Covers the stack while a page enters or leaves: the page behind and the moving page as pictures
// taken when the change began, so the pages themselves are already in their final state. Swallows
// input meanwhile.
class PageTransitionLayer : public QWidget {
public:
    PageTransitionLayer(QWidget *parent, QPixmap behind, QPixmap moving, QColor background, PageTransition kind,
                        MotionStyle motion, bool entering)
        : QWidget(parent), _behind(std::move(behind)), _moving(std::move(moving)), _background(std::move(background)),
          _kind(kind), _motion(std::move(motion)), _entering(entering) {
        animation = new QVariantAnimation(this);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        animation->setDuration(int(_motion.pageDuration.count()));
        connect(animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

    Completion<> done;
    QPointer<QWidget> toDelete;
    QVariantAnimation *animation = nullptr;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        if (_behind.isNull()) {
            painter.fillRect(rect(), _background);
        } else {
            painter.drawPixmap(0, 0, _behind);
        }
        const qreal value = animation->currentValue().toReal();
        const PageFrame frame = PageFrame::at(_kind, _motion, _entering ? value : 1 - value, size(), layoutDirection());
        painter.setOpacity(frame.opacity);
        painter.drawPixmap(frame.offset, _moving);
    }
    // Nothing gets through while pages move.
    void mousePressEvent(QMouseEvent *) override {}
    void mouseReleaseEvent(QMouseEvent *) override {}
    void mouseDoubleClickEvent(QMouseEvent *) override {}
    void wheelEvent(QWheelEvent *) override {}

private:
    QPixmap _behind;
    QPixmap _moving;
    QColor _background;
    PageTransition _kind;
    MotionStyle _motion;
    bool _entering;
};

PageStack::PageStack(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    _context->follow(this);
}

PageStack::~PageStack() {
    if (_transition) {
        _transition->animation->disconnect(this);
        _transition->done.resolve();
        _transition = nullptr;
    }
    for (Entry &entry : _entries) {
        entry.page->disconnect(this);
        entry.result.resolve(std::nullopt);
    }
    _entries.clear();
}

QWidget *PageStack::top() const { return _entries.isEmpty() ? nullptr : _entries.last().page; }

QWidget *PageStack::pageAt(int index) const {
    return index >= 0 && index < _entries.size() ? _entries[index].page : nullptr;
}

bool PageStack::focusInside() const {
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void PageStack::focusTop(bool hadFocus) {
    if (hadFocus && top()) {
        top()->setFocus(Qt::OtherFocusReason);
    }
}

void PageStack::adopt(QWidget *page) {
    page->setParent(this);
    page->setGeometry(rect());
    connect(page, &QObject::destroyed, this, [this, page] { forget(page); });
    _entries.append(Entry{page, Completion<PageResult>()});
}

void PageStack::forget(QWidget *page) {
    for (qsizetype i = 0; i < _entries.size(); ++i) {
        if (_entries[i].page == page) {
            const bool wasTop = i == _entries.size() - 1;
            Entry entry = _entries.takeAt(i);
            entry.result.resolve(std::nullopt);
            if (wasTop && top()) {
                top()->show();
                emit topChanged();
            }
            return;
        }
    }
}

Completion<> PageStack::runTransition(QWidget *moving, QWidget *behind, Motion motion, QPointer<QWidget> toDelete) {
    Completion<> done;
    if (!_context->animationsEnabled() || !isVisible() || size().isEmpty()) {
        if (toDelete) {
            toDelete->deleteLater();
        }
        done.resolve();
        return done;
    }
    const AppTheme &theme = _context->theme();
    _transition = new PageTransitionLayer(this, behind ? behind->grab() : QPixmap(), moving->grab(),
                                          theme.colors().pageBackground, theme.pageTransition(), theme.motion(),
                                          motion == Motion::Enter);
    _transition->toDelete = std::move(toDelete);
    _transition->setGeometry(rect());
    _transition->show();
    _transition->raise();
    connect(_transition->animation, &QVariantAnimation::finished, this, &PageStack::finishTransition);
    _transition->animation->start();
    return _transition->done;
}

void PageStack::finishTransition() {
    PageTransitionLayer *layer = std::exchange(_transition, nullptr);
    if (!layer) {
        return;
    }
    layer->animation->disconnect(this);
    layer->animation->stop();
    if (layer->toDelete) {
        layer->toDelete->deleteLater();
    }
    layer->hide();
    // This may run inside the animation's own signal; the layer and its animation go later.
    layer->deleteLater();
    layer->done.resolve();
}

Completion<> PageStack::place(QWidget *page, bool replacing) {
    finishTransition();
    const bool hadFocus = focusInside();
    QWidget *previous = top();
    QPointer<QWidget> toDelete;
    if (replacing && previous) {
        Entry old = _entries.takeLast();
        old.page->disconnect(this);
        old.result.resolve(std::nullopt);
        toDelete = old.page;
    }
    adopt(page);
    page->show();
    page->raise();
    Completion<> done = runTransition(page, previous, Motion::Enter, toDelete);
    if (previous) {
        previous->hide();
    }
    focusTop(hadFocus);
    emit topChanged();
    return done;
}

QCoro::Task<> PageStack::push(QWidget *page) { return place(page, false).task(); }

QCoro::Task<PageStack::PageResult> PageStack::pushForResult(QWidget *page) {
    place(page, false);
    return _entries.last().result.task();
}

QCoro::Task<> PageStack::replace(QWidget *page) { return place(page, true).task(); }

QCoro::Task<> PageStack::pop(PageResult result) {
    if (!canPop()) {
        Completion<> nothing;
        nothing.resolve();
        return nothing.task();
    }
    finishTransition();
    const bool hadFocus = focusInside();
    Entry leaving = _entries.takeLast();
    leaving.page->disconnect(this);
    leaving.result.resolve(std::move(result));
    QWidget *revealed = top();
    revealed->show();
    Completion<> done = runTransition(leaving.page, revealed, Motion::Leave, leaving.page);
    leaving.page->hide();
    focusTop(hadFocus);
    emit topChanged();
    return done.task();
}

void PageStack::resizeEvent(QResizeEvent *) {
    for (const Entry &entry : _entries) {
        entry.page->setGeometry(rect());
    }
    if (_transition) {
        _transition->setGeometry(rect());
    }
}

void PageStack::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), _context->theme().colors().pageBackground);
}

} // namespace quorvane::ui
