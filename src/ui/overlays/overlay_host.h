#pragma once

#include "ui/overlays/modal_layer.h"
#include "ui/overlays/snack_bar_queue.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <QCoroTask>

#include <chrono>
#include <optional>

class QVariantAnimation;

namespace quorvane::ui {

class SnackBar;
class UiContext;

// The window's one overlay layer: bottom sheets, dialogs and snack bars, drawn inside the window above
// everything else. The root view creates it as a child of the top-level window; it follows the window's
// size and is hidden while it shows nothing. Find it from any widget with OverlayHost::of(widget).
//
// Sheets and dialogs take any QWidget as content (the host owns it from then on, and deletes it when
// the panel has gone) and are awaited, never run in a nested event loop:
//
//     auto *picker = new LanguagePicker(context);          // calls OverlayHost::close(this, code)
//     QPointer<ProfileScreen> self(this);
//     const OverlayHost::Result picked = co_await host->showSheet(picker, {.owner = this});
//     if (!self || !picked) co_return;                     // gone meanwhile, or dismissed
//     …picked->toString()…
//
// The result is the value given to close(), or none when the panel was dismissed: Esc, a tap on the
// scrim, a sheet dragged down, its content deleted, its owner destroyed, or the host itself destroyed.
// The awaiting coroutine always resumes, from the event loop, after the panel's code has returned; it
// must not assume that the opener still exists (hence the QPointer above). Content should leave its
// background transparent: the panel paints the theme's sheet or dialog box under it.
//
// Snack bars are queued: one shows at a time, for its duration (four seconds unless given), and the
// next follows when it has gone. They float above sheets and dialogs and take no input.
class OverlayHost : public QWidget {
    Q_OBJECT
public:
    using Result = std::optional<QVariant>;

    struct SheetOptions {
        QObject *owner = nullptr;   // dismisses the sheet when destroyed
        bool dismissible = true;    // Esc, a tap on the scrim and dragging down close it
        qreal maxHeightFraction = 9.0 / 16; // the tallest the sheet grows, as a share of the window's height
        bool dragHandle = false;    // a grab handle above the content
    };
    struct DialogOptions {
        QObject *owner = nullptr;   // dismisses the dialog when destroyed
        bool dismissible = true;    // Esc and a tap on the scrim close it
    };

    // `context` and `timers` outlive the host; `window` is its parent, usually the top-level window.
    OverlayHost(UiContext *context, platform::Timers *timers, QWidget *window);
    ~OverlayHost() override;

    // The host of the window (or of the nearest ancestor) that holds `widget`.
    static OverlayHost *of(const QWidget *widget);

    QCoro::Task<Result> showSheet(QWidget *content, SheetOptions options);
    QCoro::Task<Result> showSheet(QWidget *content) { return showSheet(content, SheetOptions{}); }
    QCoro::Task<Result> showDialog(QWidget *content, DialogOptions options);
    QCoro::Task<Result> showDialog(QWidget *content) { return showDialog(content, DialogOptions{}); }

    // Closes the sheet or dialog that holds `from` (its content or anything inside it) with `result`,
    // or dismisses it. Does nothing when `from` is in no open panel.
    static void close(QWidget *from, QVariant result);
    static void dismiss(QWidget *from);
    // Whether `from` is inside a sheet or dialog that is open and not closing.
    static bool isOpen(const QWidget *from);

    // Sheets and dialogs open and not yet closing, the latest last.
    int openCount() const;
    void dismissAll();

    void showSnackBar(const QString &text, std::chrono::milliseconds duration = kSnackBarDuration);
    // Drops the waiting snack bars and ends the current one.
    void clearSnackBars();
    // The text of the snack bar on screen (also while it fades out); empty when there is none.
    QString snackBarText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<Result> open(QWidget *content, ModalLayer::Options options, QObject *owner);
    void layerClosed(ModalLayer *layer);
    void showSnack();
    void hideSnack();
    void placeSnack();
    void refresh();

    UiContext *_context;
    SnackBarQueue _snacks;
    QList<QPointer<ModalLayer>> _layers;
    QList<QPointer<QWidget>> _focusBefore; // per layer, where focus was when it opened
    SnackBar *_snackBar;
    QVariantAnimation *_snackFade;
};

} // namespace quorvane::ui
