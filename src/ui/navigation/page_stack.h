#pragma once

#include "core/async/completion.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace quorvane::ui {

class UiContext;
class PageTransitionLayer;

// Full-window pages on top of each other; only the top one is shown. Pages are plain QWidgets: the
// stack takes ownership of a page pushed onto it, sizes it to itself and deletes it (deleteLater) once
// it has been popped or replaced and its transition has ended.
//
// Every change runs the theme's page transition (skipped when the context's animations are off) and
// can be awaited: the task ends when the transition has. While a transition runs, the stack takes no
// input; a change made meanwhile first brings the running transition to its end.
//
// Tasks from the stack never touch the stack after they resume, so awaiting them from code whose
// widget may be gone by then is safe (guard your own `this` with a QPointer as usual).
class PageStack : public QWidget {
    Q_OBJECT
public:
    using PageResult = std::optional<QVariant>;

    explicit PageStack(UiContext *context, QWidget *parent = nullptr);
    ~PageStack() override;

    // Puts `page` on top. Ends when it stands in place.
    QCoro::Task<> push(QWidget *page);
    // Puts `page` on top and ends when it leaves the stack: with the result it was popped with, or none
    // when it was popped without one, replaced, deleted or taken down with the stack.
    QCoro::Task<PageResult> pushForResult(QWidget *page);
    // Takes the top page off, unless it is the only one (then nothing happens), handing `result` to
    // whoever awaits pushForResult(). Ends when the page below stands uncovered.
    QCoro::Task<> pop(PageResult result = std::nullopt);
    // Puts `page` in place of the top page (or on the empty stack) with the push transition. Ends when
    // the new page stands in place.
    QCoro::Task<> replace(QWidget *page);

    int depth() const { return int(_entries.size()); }
    bool canPop() const { return _entries.size() > 1; }
    QWidget *top() const;
    QWidget *pageAt(int index) const;
    bool isTransitioning() const { return _transition != nullptr; }

signals:
    // Another page is now on top (emitted as its transition starts).
    void topChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Entry {
        QWidget *page; // kept for identity; the stack drops the entry when the page is destroyed
        Completion<PageResult> result;
    };
    enum class Motion { Enter, Leave };

    Completion<> place(QWidget *page, bool replacing);
    void adopt(QWidget *page);
    void forget(QWidget *page);
    Completion<> runTransition(QWidget *moving, QWidget *behind, Motion motion, QPointer<QWidget> toDelete);
    void finishTransition();
    void focusTop(bool hadFocus);
    bool focusInside() const;

    UiContext *_context;
    QList<Entry> _entries;
    PageTransitionLayer *_transition = nullptr;
};

} // namespace quorvane::ui
