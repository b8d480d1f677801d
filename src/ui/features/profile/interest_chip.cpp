/*
 * Lays out a label and, when a delete callback is given, a round cross inside a painted pill. An
 * empty onDelete means no cross, a wider end margin and a null _delete. The cross only runs the
 * callback; the chip does not remove itself, so that is up to whoever passed the callback.
 */
#include "ui/features/profile/interest_chip.h"

#include "ui/controls/line_label.h"
#include "ui/icons/icon_painter.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/tap_target.h"

#include <QHBoxLayout>
#include <QPainter>

namespace quorvane::ui {

namespace {

constexpr int kHeight = 34;
constexpr int kCrossSize = 22;

// The round cross at a chip's end.
class ChipCross : public TapTarget {
public:
    ChipCross(UiContext *context, std::function<void()> onTap, QWidget *parent) : TapTarget(context, parent) {
        setFixedSize(kCrossSize, kCrossSize);
        setOnTap(std::move(onTap));
    }

protected:
    QPainterPath tapShape() const override {
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        return circle;
    }
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset of 3 leaves a 16 pixel icon inside the 22 pixel circle.
        IconPainter::paint(&painter, QRectF(rect()).adjusted(3, 3, -3, -3), u"close", context()->theme().colors().muted);
        QColor ink = context()->theme().colors().ink;
        ink.setAlphaF(0.1);
        paintInk(&painter, ink);
    }
};

} // namespace

InterestChip::InterestChip(UiContext *context, QString label, std::function<void()> onDelete, QWidget *parent)
    : QWidget(parent), _context(context) {
    setFixedHeight(kHeight);
    // Maximum makes the size hint the upper limit, so a chip does not stretch to fill spare room
    // in its row.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    // With a cross the end margin shrinks from 14 to 6, as the cross has empty room of its own
    // around the icon.
    row->setContentsMargins(14, 0, onDelete ? 6 : 14, 0);
    row->setSpacing(4);
    _label = new LineLabel(context, LineLabelStyle{.role = context->theme().chip().labelStyle, .weight = 600,
                                                   .tone = LineLabelStyle::Tone::Ink},
                           std::move(label), this);
    row->addWidget(_label, 0, Qt::AlignVCenter);
    if (onDelete) {
        // onDelete is moved away here, so tests of it have to come before this line.
        _delete = new ChipCross(context, std::move(onDelete), this);
        _delete->setObjectName(QStringLiteral("delete"));
        row->addWidget(_delete, 0, Qt::AlignVCenter);
    }
    context->follow(this);
}

QString InterestChip::label() const { return _label->text(); }

void InterestChip::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel of inset puts the 1 pixel outline fully inside the widget and on whole pixels.
    // A height of 34 gives a box of 33 and a radius of 16.5, which makes the ends half circles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2;
    painter.setPen(QPen(_context->theme().colors().line, 1));
    painter.setBrush(_context->theme().chip().background);
    painter.drawRoundedRect(box, radius, radius);
}

} // namespace quorvane::ui
