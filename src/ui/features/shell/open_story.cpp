#include "ui/features/shell/open_story.h"

#include "core/state/app_state.h"
#include "ui/features/shell/breakpoints.h"
#include "ui/features/shell/section_screens.h"
#include "ui/navigation/page_stack.h"

#include <QDebug>

namespace quorvane::ui {

PageStack *enclosingPageStack(const QWidget *widget) {
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *stack = qobject_cast<PageStack *>(w)) {
            return stack;
        }
    }
    return nullptr;
}

QCoro::Task<> openStory(ScreenServices services, QPointer<QWidget> from, NewsArticle story) {
    if (!from || !services.state) {
        co_return;
    }
    AppState *state = services.state;
    const int width = from->window()->width();
    if (isDesktopWidth(width)) {
        state->openArticle(story, isWideWidth(width));
        co_return;
    }
    state->recordHistory(story.id());
    PageStack *stack = enclosingPageStack(from);
    if (!stack) {
        qWarning() << "openStory: no page stack to push the story onto";
        co_return;
    }
    // The page's own back button closes it: no onBack.
    QWidget *page = makeReadingView(services, story.id(), ReadingViewOptions{.embedded = false, .onBack = {}});
    co_await stack->pushForResult(page);
}

} // namespace quorvane::ui
