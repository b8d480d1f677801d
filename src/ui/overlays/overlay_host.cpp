#include "ui/overlays/overlay_host.h"

#include "ui/overlays/snack_bar.h"
#include "ui/ui_context.h"

#include <QApplication>
#include <QEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace quorvane::ui {

OverlayHost::OverlayHost(UiContext *context, platform::Timers *timers, QWidget *window)
    : QWidget(window), _context(context), _snacks(timers), _snackBar(new SnackBar(context, this)),
      _snackFade(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("OverlayHost"));
    setGeometry(window->rect());
    window->installEventFilter(this);
    _snackBar->hide();

    connect(&_snacks, &SnackBarQueue::shown, this, &OverlayHost::showSnack);
    connect(&_snacks, &SnackBarQueue::expired, this, &OverlayHost::hideSnack);
    connect(_snackFade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { _snackBar->setOpacity(value.toReal()); });
    connect(_snackFade, &QVariantAnimation::finished, this, [this] {
        if (_snacks.isExpired()) {
            _snackBar->hide();
            _snacks.next();
            refresh();
        }
    });
    connect(_context, &UiContext::changed, this, [this] {
        placeSnack();
        for (const QPointer<ModalLayer> &layer : std::as_const(_layers)) {
            if (layer) {
                layer->relayout();
                layer->update();
            }
        }
    });
    refresh();
}

OverlayHost::~OverlayHost() {
    if (parentWidget()) {
        parentWidget()->removeEventFilter(this);
    }
    _snackFade->disconnect(this);
    // Open layers are children: each resolves its awaited result with "dismissed" as it goes.
    for (const QPointer<ModalLayer> &layer : std::as_const(_layers)) {
        if (layer) {
            layer->disconnect(this);
        }
    }
}

OverlayHost *OverlayHost::of(const QWidget *widget) {
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *host = qobject_cast<OverlayHost *>(const_cast<QWidget *>(w))) {
            return host;
        }
        if (auto *host = w->findChild<OverlayHost *>(QString(), Qt::FindDirectChildrenOnly)) {
            return host;
        }
    }
    return nullptr;
}

QCoro::Task<OverlayHost::Result> OverlayHost::showSheet(QWidget *content, SheetOptions options) {
    return open(content,
                {ModalLayer::Kind::Sheet, options.dismissible, options.maxHeightFraction, options.dragHandle},
                options.owner);
}

QCoro::Task<OverlayHost::Result> OverlayHost::showDialog(QWidget *content, DialogOptions options) {
    return open(content, {ModalLayer::Kind::Dialog, options.dismissible, 1, false}, options.owner);
}

QCoro::Task<OverlayHost::Result> OverlayHost::open(QWidget *content, ModalLayer::Options options, QObject *owner) {
    QWidget *focus = QApplication::focusWidget();
    auto *layer = new ModalLayer(_context, content, options, this);
    const Completion<Result> result = layer->result();
    _layers.append(layer);
    _focusBefore.append(focus);
    connect(layer, &ModalLayer::closed, this, [this, layer] { layerClosed(layer); });
    if (owner) {
        connect(owner, &QObject::destroyed, layer, [layer] { layer->close(std::nullopt); });
    }
    refresh();
    // The snack bar floats above every panel.
    _snackBar->raise();
    layer->focusContent();
    return result.task();
}

void OverlayHost::layerClosed(ModalLayer *layer) {
    const qsizetype index = _layers.indexOf(layer);
    QPointer<QWidget> focus;
    if (index >= 0) {
        _layers.removeAt(index);
        focus = _focusBefore.takeAt(index);
    }
    layer->hide();
    // Usually inside the layer's own animation signal: delete it later.
    layer->deleteLater();
    refresh();
    // Focus goes back where it was before the panel opened, unless another panel is above now.
    if (focus && openCount() == 0 && focus->isVisible()) {
        focus->setFocus(Qt::PopupFocusReason);
    }
}

void OverlayHost::close(QWidget *from, QVariant result) {
    if (ModalLayer *layer = ModalLayer::enclosing(from)) {
        layer->close(std::move(result));
    }
}

void OverlayHost::dismiss(QWidget *from) {
    if (ModalLayer *layer = ModalLayer::enclosing(from)) {
        layer->close(std::nullopt);
    }
}

bool OverlayHost::isOpen(const QWidget *from) { return ModalLayer::enclosing(from) != nullptr; }

int OverlayHost::openCount() const {
    return int(std::count_if(_layers.cbegin(), _layers.cend(),
                             [](const QPointer<ModalLayer> &layer) { return layer && !layer->isClosing(); }));
}

void OverlayHost::dismissAll() {
    for (const QPointer<ModalLayer> &layer : QList<QPointer<ModalLayer>>(_layers)) {
        if (layer) {
            layer->close(std::nullopt);
        }
    }
}

void OverlayHost::showSnackBar(const QString &text, std::chrono::milliseconds duration) {
    _snacks.enqueue({text, duration});
}

void OverlayHost::clearSnackBars() { _snacks.clear(); }

QString OverlayHost::snackBarText() const { return _snackBar->isHidden() ? QString() : _snackBar->text(); }

void OverlayHost::showSnack() {
    _snackFade->stop();
    _snackBar->setText(_snacks.current()->text);
    _snackBar->show();
    _snackBar->raise();
    placeSnack();
    refresh();
    if (!_context->animationsEnabled()) {
        _snackBar->setOpacity(1);
        return;
    }
    const MotionStyle &motion = _context->theme().motion();
    _snackFade->setEasingCurve(motion.snackBarCurve);
    _snackFade->setStartValue(0.0);
    _snackFade->setEndValue(1.0);
    _snackFade->setDuration(int(motion.snackBarFadeDuration.count()));
    _snackBar->setOpacity(0);
    _snackFade->start();
}

void OverlayHost::hideSnack() {
    _snackFade->stop();
    if (!_context->animationsEnabled()) {
        _snackBar->hide();
        _snacks.next();
        refresh();
        return;
    }
    const MotionStyle &motion = _context->theme().motion();
    _snackFade->setEasingCurve(motion.snackBarCurve);
    _snackFade->setStartValue(_snackBar->opacity());
    _snackFade->setEndValue(0.0);
    _snackFade->setDuration(int(std::max<qreal>(1, std::round(motion.snackBarFadeDuration.count() * _snackBar->opacity()))));
    _snackFade->start();
}

void OverlayHost::placeSnack() {
    if (_snackBar->isHidden()) {
        return;
    }
    const SnackBarStyle &style = _context->theme().snackBar();
    const QMarginsF margin = style.margin;
    const int width = int(std::min(style.maxWidth, this->width() - margin.left() - margin.right()));
    const int height = _snackBar->heightForWidth(width);
    _snackBar->setGeometry((this->width() - width) / 2, int(this->height() - margin.bottom()) - height, width, height);
    refresh();
}

void OverlayHost::refresh() {
    const bool modal = std::any_of(_layers.cbegin(), _layers.cend(), [](const QPointer<ModalLayer> &l) { return !l.isNull(); });
    const bool snack = !_snackBar->isHidden();
    if (!modal && !snack) {
        hide();
        return;
    }
    // With only a snack bar, the rest of the window stays live: the host takes input on the bar alone.
    if (modal) {
        clearMask();
    } else {
        setMask(_snackBar->geometry());
    }
    if (!isVisible()) {
        show();
    }
    raise();
}

bool OverlayHost::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void OverlayHost::resizeEvent(QResizeEvent *) {
    for (const QPointer<ModalLayer> &layer : std::as_const(_layers)) {
        if (layer) {
            layer->setGeometry(rect());
        }
    }
    placeSnack();
}

} // namespace quorvane::ui
