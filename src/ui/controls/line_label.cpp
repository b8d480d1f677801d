#include "ui/controls/line_label.h"

#include "ui/painting/styled_text.h"
#include "ui/controls/text_tones.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace quorvane::ui {

LineLabel::LineLabel(UiContext *context, LineLabelStyle style, QString text, QWidget *parent)
    : QWidget(parent), _context(context), _style(style), _text(std::move(text)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(_text);
    _context->follow(this);
}

void LineLabel::setText(const QString &text) {
    if (text != _text) {
        _text = text;
        setAccessibleName(_text);
        updateGeometry();
        update();
    }
}

void LineLabel::setStyle(LineLabelStyle style) {
    _style = style;
    updateGeometry();
    update();
}

void LineLabel::setAlignment(Qt::Alignment alignment) {
    _alignment = alignment;
    update();
}

TextStyle LineLabel::textStyle() const { return styleOf(*_context, _style.role, _style.size, _style.weight); }

QColor LineLabel::color() const {
    const AppColors &colors = _context->theme().colors();
    switch (_style.tone) {
    case LineLabelStyle::Tone::Ink:
        return colors.ink;
    case LineLabelStyle::Tone::Muted:
        return colors.muted;
    case LineLabelStyle::Tone::Accent:
        return accentText(*_context);
    case LineLabelStyle::Tone::Role:
        break;
    }
    return textStyle().color;
}

QString LineLabel::shownText() const {
    return QFontMetricsF(fontOf(*_context, textStyle())).elidedText(_text, Qt::ElideRight, width() + 0.5);
}

QSize LineLabel::sizeHint() const {
    const TextStyle style = textStyle();
    const QFontMetricsF metrics(fontOf(*_context, style));
    const qreal line = std::max(lineHeightOf(*_context, style), metrics.height());
    return QSize(int(std::ceil(metrics.horizontalAdvance(_text))) + 1, int(std::ceil(line)));
}

QSize LineLabel::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void LineLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setFont(fontOf(*_context, textStyle()));
    painter.setPen(color());
    painter.drawText(rect(), int(QStyle::visualAlignment(layoutDirection(), _alignment)) | Qt::TextSingleLine, shownText());
}

} // namespace quorvane::ui
