#include "ui/features/saved/library_note.h"

#include "ui/features/saved/saved_style.h"
#include "ui/icons/icon_painter.h"
#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"

#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {
constexpr qreal kPadding = 14;
constexpr qreal kIcon = 18;
constexpr qreal kGap = 10;
constexpr qreal kRadius = 16;
} // namespace

LibraryNote::LibraryNote(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    _context->follow(this);
    setObjectName(QStringLiteral("library-note"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LibraryNote::setText(const QString &text) {
    _text.setText(text);
    setAccessibleName(text);
    updateGeometry();
    update();
}

void LibraryNote::sync() const {
    const TextStyle style = styleOf(*_context, TextRole::BodySmall);
    _text.setFont(fontOf(*_context, style));
    _text.setLineHeight(lineHeightOf(*_context, style));
    _text.setDefaultDirection(layoutDirection());
    _text.setAlignment((layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
}

int LibraryNote::heightForWidth(int width) const {
    sync();
    _text.layOut(std::max(0.0, width - 2 * kPadding - kIcon - kGap));
    return int(std::ceil(std::max(_text.height(), kIcon) + 2 * kPadding));
}

QSize LibraryNote::sizeHint() const { return {480, heightForWidth(480)}; }
QSize LibraryNote::minimumSizeHint() const { return {0, heightForWidth(std::max(width(), 200))}; }

void LibraryNote::paintEvent(QPaintEvent *) {
    const AppColors &colors = _context->theme().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(saved::faded(colors.accent, 0.14), 1));
    painter.setBrush(saved::faded(colors.accent, 0.06));
    painter.drawRoundedRect(box, kRadius, kRadius);

    sync();
    const qreal textWidth = std::max(0.0, width() - 2 * kPadding - kIcon - kGap);
    _text.layOut(textWidth);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal top = (height() - _text.height()) / 2;
    const QRectF icon(rtl ? width() - kPadding - kIcon : kPadding, (height() - kIcon) / 2, kIcon, kIcon);
    IconPainter::paint(&painter, icon, u"offline_pin", colors.accent);
    const qreal x = rtl ? kPadding : kPadding + kIcon + kGap;
    _text.draw(&painter, QPointF(x, top), colors.muted);
}

} // namespace quorvane::ui
