#include "ui/features/article/reading_navigation.h"

#include "core/async/detach.h"
#include "ui/navigation/page_stack.h"

#include <QWidget>

namespace quorvane::ui {

int windowWidthOf(const QWidget *widget) { return widget->window()->width(); }

PageStack *pageStackHolding(const QWidget *widget) {
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *stack = qobject_cast<PageStack *>(parent)) {
            return stack;
        }
    }
    return nullptr;
}

bool isPoppablePage(const PageStack *stack, const QWidget *widget) {
    return stack && stack->canPop() && stack->top() == widget;
}

void closePage(QWidget *page) {
    PageStack *stack = pageStackHolding(page);
    if (isPoppablePage(stack, page)) {
        detach(stack->pop(), QStringLiteral("closing a page"));
    }
}

} // namespace quorvane::ui
