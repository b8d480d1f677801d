#pragma once

#include "core/async/completion.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace quorvane::ui {

class UiContext;
class ModalPanel;

// One open bottom sheet or dialog inside the OverlayHost: the scrim over the whole window and the
// panel holding the caller's content. Used by OverlayHost only; screens talk to the host.
//
// The layer resolves its result exactly once: with the value handed to close(), or with none when it
// is dismissed (Esc, a tap on the scrim, a sheet dragged down) or destroyed while open.
class ModalLayer : public QWidget {
    Q_OBJECT
public:
    using Result = std::optional<QVariant>;
    enum class Kind { Sheet, Dialog };
    struct Options {
        Kind kind = Kind::Sheet;
        bool dismissible = true;
        qreal maxHeightFraction = 1;
        bool dragHandle = false;
    };

    // Takes ownership of `content`. Starts the entrance at once.
    ModalLayer(UiContext *context, QWidget *content, Options options, QWidget *host);
    ~ModalLayer() override;

    Completion<Result> result() const { return _result; }
    QWidget *content() const { return _content; }
    Kind kind() const { return _options.kind; }
    bool isClosing() const { return _closing; }

    // Resolves the result, then leaves; `closed()` follows when the exit ends. Later calls do nothing.
    void close(Result result);
    // The open, not closing, layer that holds `widget`, if any.
    static ModalLayer *enclosing(const QWidget *widget);

    // Places the panel for the host's size and the content's size hints.
    void relayout();

    // Puts keyboard focus on the content's first control (or on the layer, so that Esc arrives).
    void focusContent();

    // Sheet dragging, from the panel: how far down the sheet has been pulled, and the release.
    void dragBy(qreal distance);
    void dragEnded(qreal velocity);

signals:
    // The exit has ended; the host deletes the layer.
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void animateTo(qreal target);
    void setProgress(qreal progress);
    void settleDrag();
    QRect panelGeometry() const;

    UiContext *_context;
    Options _options;
    QPointer<QWidget> _content;
    ModalPanel *_panel;
    Completion<Result> _result;
    QVariantAnimation *_animation;
    QVariantAnimation *_settle;
    qreal _progress = 0; // 0 off screen (or transparent), 1 in place
    qreal _drag = 0;     // how far a sheet is pulled down
    bool _closing = false;
    bool _scrimPressed = false;
};

} // namespace quorvane::ui
