#pragma once

#include <QString>

#include <functional>

class QHBoxLayout;
class QWidget;

namespace quorvane::ui {

class SoftIconButton;
class TextView;
class UiContext;

// The top row of a full-screen page: a round back button and a one-line title in the app bar's style,
// with room after the title for the page's own actions (add them to `row`).
struct PageAppBar {
    QHBoxLayout *row;
    SoftIconButton *back;
    TextView *title;
};

// Builds the row with its children owned by `page`; the caller adds `row` to the page's layout.
PageAppBar makePageAppBar(UiContext *ui, std::function<void()> onBack, QWidget *page, const QString &title = {});

} // namespace quorvane::ui
