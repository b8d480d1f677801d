#include "ui/text/themed_text.h"

#include "core/theme/app_fonts.h"
#include "ui/ui_context.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

ThemedText::ThemedText(UiContext *context, Look look, const QString &text, QWidget *parent)
    : QWidget(parent), _context(context), _look(std::move(look)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _paragraph.setMaxLines(_look.maxLines);
    _paragraph.setAlignment(_look.alignment);
    setText(text);
    _context->follow(this);
}

void ThemedText::setText(const QString &text) {
    if (text == _paragraph.text()) {
        return;
    }
    _paragraph.setText(text);
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ThemedText::setColor(ColorPick color) {
    _look.color = std::move(color);
    update();
}

void ThemedText::sync() const {
    const TextStyle style{_look.size, _look.weight, _look.letterSpacing, {}, {}};
    const QFont font = textFont(style, _context->language(), _context->textScale());
    _paragraph.setFont(font);
    _paragraph.setLineHeight(_look.lineHeight > 0 ? _look.lineHeight * _look.size * _context->textScale() : 0);
    _paragraph.setDefaultDirection(layoutDirection());
}

bool ThemedText::isElided() const {
    sync();
    _paragraph.layOut(width());
    return _paragraph.isElided();
}

int ThemedText::heightForWidth(int width) const {
    sync();
    _paragraph.layOut(width);
    return int(std::ceil(_paragraph.height()));
}

QSize ThemedText::sizeHint() const {
    sync();
    const int width = int(std::ceil(_paragraph.naturalWidth()));
    return QSize(width, heightForWidth(std::max(width, 1)));
}

QSize ThemedText::minimumSizeHint() const {
    sync();
    const qreal line = _look.lineHeight > 0 ? _look.lineHeight * _look.size * _context->textScale()
                                            : QFontMetricsF(_paragraph.font()).lineSpacing();
    return QSize(0, int(std::ceil(line)));
}

void ThemedText::paintEvent(QPaintEvent *) {
    sync();
    _paragraph.layOut(width());
    QPainter painter(this);
    const AppColors &colors = _context->theme().colors();
    _paragraph.draw(&painter, QPointF(0, 0), _look.color ? _look.color(colors) : colors.ink);
}

void ThemedText::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace quorvane::ui
