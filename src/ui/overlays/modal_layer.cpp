#include "ui/overlays/modal_layer.h"

#include "ui/painting/corner_radii.h"
#include "ui/ui_context.h"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace quorvane::ui {

namespace {

// Above the content of a sheet with a grab handle: the room above the handle and between it and the
// content.
constexpr qreal kHandleTop = 10;
constexpr qreal kHandleGap = 8;
// Released faster than this (logical pixels a second, downwards), a dragged sheet closes whatever its
// position.
constexpr qreal kFlingVelocity = 700;

} // namespace

// The box of a sheet or dialog: paints its background and, for sheets, the grab handle, and turns
// presses on its own (non-interactive) area into drags.
class ModalPanel : public QWidget {
public:
    ModalPanel(UiContext *context, ModalLayer *layer, ModalLayer::Options options)
        : QWidget(layer), _context(context), _layer(layer), _options(options) {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, int(std::ceil(handleInset())), 0, 0);
        column->setSpacing(0);
    }

    qreal handleInset() const {
        if (!_options.dragHandle || _options.kind != ModalLayer::Kind::Sheet) {
            return 0;
        }
        return kHandleTop + _context->theme().bottomSheet().dragHandleSize.height() + kHandleGap;
    }

    // The height the panel needs at `width`.
    int heightFor(int width) const {
        QLayout *column = layout();
        column->activate();
        const int needed = column->hasHeightForWidth() ? column->totalHeightForWidth(width) : column->totalSizeHint().height();
        return std::clamp(needed, column->totalMinimumSize().height(), column->totalMaximumSize().height());
    }

    int preferredWidth() const { return layout()->totalSizeHint().width(); }

protected:
    bool event(QEvent *event) override {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::LayoutRequest) {
            _layer->relayout();
        }
        return handled;
    }

    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppTheme &theme = _context->theme();
        if (_options.kind == ModalLayer::Kind::Sheet) {
            const BottomSheetStyle &style = theme.bottomSheet();
            const CornerRadii radii{style.topRadius, style.topRadius, style.bottomRadius, style.bottomRadius};
            painter.fillPath(radii.path(rect()), style.background);
            if (_options.dragHandle) {
                const QSizeF handle = style.dragHandleSize;
                const QRectF box(QPointF((width() - handle.width()) / 2, kHandleTop), handle);
                painter.setPen(Qt::NoPen);
                painter.setBrush(style.dragHandle);
                painter.drawRoundedRect(box, handle.height() / 2, handle.height() / 2);
            }
        } else {
            const DialogStyle &style = theme.dialog();
            painter.fillPath(CornerRadii::all(style.radius).path(rect()), style.background);
        }
    }

    void mousePressEvent(QMouseEvent *event) override {
        // Presses on the panel itself never reach the scrim behind it.
        event->accept();
        if (_options.kind == ModalLayer::Kind::Sheet && _options.dismissible && event->button() == Qt::LeftButton) {
            _dragging = true;
            _pressY = event->globalPosition().y();
            _lastY = _pressY;
            _lastTime = event->timestamp();
            _velocity = 0;
        }
    }

    void mouseMoveEvent(QMouseEvent *event) override {
        event->accept();
        if (!_dragging) {
            return;
        }
        const qreal y = event->globalPosition().y();
        const qint64 elapsed = qint64(event->timestamp()) - qint64(_lastTime);
        if (elapsed > 0) {
            _velocity = (y - _lastY) * 1000.0 / qreal(elapsed);
        }
        _lastY = y;
        _lastTime = event->timestamp();
        _layer->dragBy(std::max<qreal>(0, y - _pressY));
    }

    void mouseReleaseEvent(QMouseEvent *event) override {
        event->accept();
        if (std::exchange(_dragging, false)) {
            _layer->dragEnded(_velocity);
        }
    }

private:
    UiContext *_context;
    ModalLayer *_layer;
    ModalLayer::Options _options;
    bool _dragging = false;
    qreal _pressY = 0;
    qreal _lastY = 0;
    quint64 _lastTime = 0;
    qreal _velocity = 0;
};

ModalLayer::ModalLayer(UiContext *context, QWidget *content, Options options, QWidget *host)
    : QWidget(host), _context(context), _options(options), _content(content),
      _panel(new ModalPanel(context, this, options)), _animation(new QVariantAnimation(this)),
      _settle(new QVariantAnimation(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(host->rect());
    _panel->layout()->addWidget(content);
    // Content destroyed by its owner while open counts as a dismissal.
    connect(content, &QObject::destroyed, this, [this] { close(std::nullopt); });

    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { setProgress(value.toReal()); });
    connect(_animation, &QVariantAnimation::finished, this, [this] {
        if (_closing) {
            emit closed();
        } else if (auto *effect = _panel->graphicsEffect()) {
            // The fade is over; painting through an effect costs on every frame.
            _panel->setGraphicsEffect(nullptr);
            Q_UNUSED(effect);
        }
    });
    connect(_settle, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _drag = value.toReal();
        relayout();
    });

    show();
    raise();
    _panel->show();
    relayout();
    animateTo(1);
}

ModalLayer::~ModalLayer() {
    if (_content) {
        _content->disconnect(this);
    }
    _animation->disconnect(this);
    _settle->disconnect(this);
    _result.resolve(std::nullopt);
}

ModalLayer *ModalLayer::enclosing(const QWidget *widget) {
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *layer = qobject_cast<ModalLayer *>(const_cast<QWidget *>(w))) {
            return layer->_closing ? nullptr : layer;
        }
    }
    return nullptr;
}

void ModalLayer::close(Result result) {
    if (_closing) {
        return;
    }
    _closing = true;
    _result.resolve(std::move(result));
    _settle->stop();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    animateTo(0);
}

void ModalLayer::animateTo(qreal target) {
    _animation->stop();
    const bool sheet = _options.kind == Kind::Sheet;
    if (!_context->animationsEnabled()) {
        setProgress(target);
        if (_closing) {
            emit closed();
        }
        return;
    }
    const MotionStyle &motion = _context->theme().motion();
    std::chrono::milliseconds duration = sheet ? (target > 0 ? motion.sheetEnterDuration : motion.sheetExitDuration)
                                               : motion.dialogDuration;
    // A part-way start (a dragged sheet, an exit during the entrance) takes its share of the time.
    duration = std::chrono::milliseconds(qint64(std::round(duration.count() * std::abs(target - _progress))));
    if (!sheet && !_panel->graphicsEffect()) {
        auto *effect = new QGraphicsOpacityEffect(_panel);
        effect->setOpacity(_progress);
        _panel->setGraphicsEffect(effect);
    }
    _animation->setEasingCurve(sheet ? motion.sheetCurve : motion.dialogCurve);
    _animation->setStartValue(_progress);
    _animation->setEndValue(target);
    _animation->setDuration(int(std::max<qint64>(1, duration.count())));
    _animation->start();
}

void ModalLayer::setProgress(qreal progress) {
    _progress = progress;
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(_panel->graphicsEffect())) {
        effect->setOpacity(progress);
    }
    relayout();
    update();
}

QRect ModalLayer::panelGeometry() const {
    const QSize area = size();
    const AppTheme &theme = _context->theme();
    if (_options.kind == Kind::Sheet) {
        const int width = std::min(area.width(), int(theme.bottomSheet().maxWidth));
        const int tallest = int(area.height() * std::clamp<qreal>(_options.maxHeightFraction, 0, 1));
        const int height = std::min(_panel->heightFor(width), tallest);
        const qreal hidden = (1 - _progress) * height + _drag;
        return QRect((area.width() - width) / 2, area.height() - height + int(std::round(hidden)), width, height);
    }
    const DialogStyle &style = theme.dialog();
    const QMarginsF inset = style.insetPadding;
    const int room = int(area.width() - inset.left() - inset.right());
    const int widest = std::min(int(style.maxWidth), room);
    const int width = std::clamp(_panel->preferredWidth(), std::min(int(style.minWidth), widest), std::max(widest, 0));
    const int height = std::min(_panel->heightFor(width), int(area.height() - inset.top() - inset.bottom()));
    return QRect((area.width() - width) / 2, (area.height() - height) / 2, width, height);
}

void ModalLayer::relayout() { _panel->setGeometry(panelGeometry()); }

void ModalLayer::resizeEvent(QResizeEvent *) { relayout(); }

void ModalLayer::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    QColor scrim = _options.kind == Kind::Sheet ? _context->theme().bottomSheet().barrier : _context->theme().dialog().barrier;
    scrim.setAlphaF(float(scrim.alphaF() * std::clamp<qreal>(_progress, 0, 1)));
    painter.fillRect(rect(), scrim);
}

void ModalLayer::mousePressEvent(QMouseEvent *event) {
    // Only presses outside the panel get here: on the scrim.
    event->accept();
    _scrimPressed = event->button() == Qt::LeftButton;
}

void ModalLayer::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    if (std::exchange(_scrimPressed, false) && _options.dismissible && !_panel->geometry().contains(event->position().toPoint())) {
        close(std::nullopt);
    }
}

void ModalLayer::wheelEvent(QWheelEvent *event) {
    // The page behind does not scroll under the scrim.
    event->accept();
}

void ModalLayer::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (_options.dismissible) {
            close(std::nullopt);
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ModalLayer::focusNextPrevChild(bool next) {
    // Tab moves among the panel's own controls only.
    QList<QWidget *> chain;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            chain.append(w);
        }
    }
    if (chain.isEmpty()) {
        return true;
    }
    const qsizetype current = chain.indexOf(focusWidget());
    qsizetype target;
    if (current < 0) {
        target = next ? 0 : chain.size() - 1;
    } else {
        target = (current + (next ? 1 : chain.size() - 1)) % chain.size();
    }
    chain[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void ModalLayer::focusContent() {
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::PopupFocusReason);
            return;
        }
    }
    setFocus(Qt::PopupFocusReason);
}

void ModalLayer::dragBy(qreal distance) {
    if (_closing) {
        return;
    }
    _settle->stop();
    _drag = distance;
    relayout();
}

void ModalLayer::dragEnded(qreal velocity) {
    if (_closing || _drag <= 0) {
        return;
    }
    const int height = _panel->height();
    if (velocity > kFlingVelocity || _drag > height / 2.0) {
        close(std::nullopt);
        return;
    }
    settleDrag();
}

void ModalLayer::settleDrag() {
    if (!_context->animationsEnabled()) {
        _drag = 0;
        relayout();
        return;
    }
    const MotionStyle &motion = _context->theme().motion();
    _settle->stop();
    _settle->setEasingCurve(motion.sheetCurve);
    _settle->setStartValue(_drag);
    _settle->setEndValue(0.0);
    _settle->setDuration(int(motion.sheetExitDuration.count()));
    _settle->start();
}

} // namespace quorvane::ui
