#pragma once

#include "core/models/news.h"
#include "ui/screen_services.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

namespace quorvane::ui {

class PageStack;

// The page stack that holds `widget` (the nearest one among its ancestors), or null.
PageStack *enclosingPageStack(const QWidget *widget);

// Opens `story` from a list shown in `from`, by the width of `from`'s window:
// - 760 or more: AppState::openArticle (a new tab, or the existing one moved to the end, at 1180 or
//   more); the shell then shows the story in its content area. Ends at once.
// - below 760: records the story in the history and pushes a full-screen reading view onto the page
//   stack that holds `from`. Ends when that page has been closed. No reader tab is opened.
// Callers do not wait for it (detach it).
QCoro::Task<> openStory(ScreenServices services, QPointer<QWidget> from, NewsArticle story);

} // namespace quorvane::ui
