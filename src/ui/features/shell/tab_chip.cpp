#include "ui/features/shell/tab_chip.h"

#include "ui/icons/icon_painter.h"
#include "ui/painting/paint_helpers.h"
#include "ui/ui_context.h"
#include "ui/text/plain_tool_tip.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr qreal kPadStart = 12;
constexpr qreal kPadEnd = 8;
constexpr qreal kIcon = 16;
constexpr qreal kIconGap = 6;
constexpr int kCloseBox = 20;
constexpr qreal kCloseGap = 4;

// The chip's close button: a 12 px cross in a small round hit area.
class CloseButton : public TapTarget {
public:
    CloseButton(UiContext *context, std::function<void()> onTap, QWidget *parent) : TapTarget(context, parent) {
        setObjectName(QStringLiteral("tabClose"));
        setFixedSize(kCloseBox, kCloseBox);
        setOnTap(std::move(onTap));
        // Closing by keyboard is Ctrl+W; the cross is for the pointer.
        setFocusPolicy(Qt::NoFocus);
    }
    void setActive(bool active) {
        _active = active;
        update();
    }

protected:
    QPainterPath tapShape() const override {
        QPainterPath path;
        path.addEllipse(QRectF(rect()));
        return path;
    }
    void paintEvent(QPaintEvent *) override {
        WidgetPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintInk(&painter, withOpacity(context()->theme().colors().ink, 0.10));
        const AppColors &colors = context()->theme().colors();
        IconPainter::paint(&painter, QRectF((width() - 12) / 2.0, (height() - 12) / 2.0, 12, 12), u"close",
                           _active ? colors.accent : colors.muted);
    }

private:
    bool _active = false;
};

} // namespace

TabChip::TabChip(UiContext *context, QString label, std::function<void()> onTap, std::function<void()> onClose, QString icon,
                 QWidget *parent)
    : TapTarget(context, parent), _label(std::move(label)), _icon(std::move(icon)) {
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(_label);
    setPlainToolTip(this, _label);
    setOnTap(std::move(onTap));
    if (onClose) {
        _close = new CloseButton(context, std::move(onClose), this);
    }
    setActive(false);
}

void TabChip::setLabel(const QString &label) {
    if (label != _label) {
        _label = label;
        setAccessibleName(label);
        setPlainToolTip(this, label);
        updateGeometry();
        update();
    }
}

void TabChip::setActive(bool active) {
    _active = active;
    if (_close) {
        static_cast<CloseButton *>(_close)->setActive(active);
    }
    update();
}

QFont TabChip::labelFont() const { return pixelFont(*context(), 12.5, _active ? 700 : 500); }

QSize TabChip::sizeHint() const {
    // Sized for the heavier face, so that activating a chip does not move its neighbours.
    const qreal text = QFontMetricsF(pixelFont(*context(), 12.5, 700)).horizontalAdvance(_label);
    qreal width = kPadStart + text + kPadEnd;
    if (!_icon.isEmpty()) {
        width += kIcon + kIconGap;
    }
    if (_close) {
        width += kCloseGap + kCloseBox;
    } else {
        width += kPadStart - kPadEnd;
    }
    return {std::clamp(int(std::ceil(width)), kMinWidth, kMaxWidth), kHeight};
}

qreal TabChip::labelRoom() const {
    qreal room = width() - kPadStart - (_close ? kPadEnd + kCloseBox + kCloseGap : kPadStart);
    if (!_icon.isEmpty()) {
        room -= kIcon + kIconGap;
    }
    return std::max<qreal>(0, room);
}

bool TabChip::isLabelElided() const {
    return QFontMetricsF(labelFont()).horizontalAdvance(_label) > labelRoom();
}

QPainterPath TabChip::tapShape() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
    return path;
}

void TabChip::resizeEvent(QResizeEvent *) {
    if (_close) {
        const QRectF box(width() - kPadEnd - kCloseBox, (height() - kCloseBox) / 2.0, kCloseBox, kCloseBox);
        _close->setGeometry(visualRect(this, box).toRect());
    }
}

void TabChip::paintEvent(QPaintEvent *) {
    WidgetPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = context()->theme().colors();
    if (_active) {
        painter.fillPath(tapShape(), colors.surface);
        painter.setPen(QPen(colors.line, 1));
        painter.drawPath(tapShape());
    }
    const QColor ink = _active ? colors.accent : colors.muted;
    qreal x = kPadStart;
    if (!_icon.isEmpty()) {
        IconPainter::paint(&painter, visualRect(this, QRectF(x, (height() - kIcon) / 2, kIcon, kIcon)), _icon, ink);
        x += kIcon + kIconGap;
    }
    const QFont font = labelFont();
    const qreal room = labelRoom();
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(visualRect(this, QRectF(x, 0, room, height())),
                     startAlignment(this),
                     QFontMetricsF(font).elidedText(_label, Qt::ElideRight, room));
    paintInk(&painter, withOpacity(colors.accent, 0.08));
}

} // namespace quorvane::ui
