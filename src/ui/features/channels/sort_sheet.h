#pragma once

#include "ui/screen_services.h"

#include <QWidget>

#include <QCoroTask>

#include <functional>

namespace quorvane {
class L10n;
}

namespace quorvane::ui {

class UiContext;

// The content of the channels' sort sheet: "latest" with a clock and "most read" with a flame, the
// current order marked with an accent check. A tap on a row runs the callback with the order it stands
// for (true for most read) and closes the sheet. The marks show the order of the moment it opened.
class SortSheet : public QWidget {
    Q_OBJECT
public:
    SortSheet(UiContext *context, const L10n &l10n, bool mostRead, std::function<void(bool mostRead)> onChoose,
              QWidget *parent = nullptr);

    // The row of an order, for taps in tests.
    QWidget *row(bool mostRead) const { return mostRead ? _popular : _latest; }

private:
    QWidget *_latest;
    QWidget *_popular;
};

// Opens the sort sheet over the window of `from` (dismissed if `from` goes); the chosen order goes to
// the state. Ends when the sheet has closed. Callers need not wait for it.
QCoro::Task<> showSortSheet(QWidget *from, ScreenServices services);

} // namespace quorvane::ui
