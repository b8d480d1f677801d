#include "ui/features/article/reading_text.h"

#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

ReadingText::ReadingText(UiContext *context, TextStyle style, QWidget *parent)
    : QWidget(parent), _context(context), _style(std::move(style)) {
    _heights.fill({-1, 0});
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(_context, &UiContext::changed, this, &ReadingText::changed);
}

void ReadingText::changed() {
    _heights.fill({-1, 0});
    updateGeometry();
    update();
}

void ReadingText::setText(const QString &text) {
    if (text == _paragraph.text()) {
        return;
    }
    _paragraph.setText(text);
    setAccessibleName(text);
    changed();
}

void ReadingText::setStyle(const TextStyle &style) {
    if (style == _style) {
        return;
    }
    _style = style;
    changed();
}

void ReadingText::setColor(const QColor &color) {
    _color = color;
    update();
}

void ReadingText::setMaxLines(int maxLines) {
    _paragraph.setMaxLines(maxLines);
    changed();
}

void ReadingText::setAlignment(Qt::Alignment alignment) {
    _paragraph.setAlignment(alignment);
    update();
}

void ReadingText::setLinks(QList<TextLink> links) {
    setMouseTracking(!links.isEmpty());
    _paragraph.setLinks(std::move(links));
    _linkClicks.reset();
    update();
}

QFont ReadingText::textFont() const { return fontOf(*_context, _style); }

qreal ReadingText::lineHeight() const { return lineHeightOf(*_context, _style); }

void ReadingText::sync() const {
    _paragraph.setFont(textFont());
    _paragraph.setLineHeight(lineHeight());
    _paragraph.setLinkColor(_context->theme().colors().accent);
    _paragraph.setDefaultDirection(layoutDirection());
}

const ParagraphLayout &ReadingText::paragraph() const {
    sync();
    _paragraph.layOut(contentsRect().width());
    return _paragraph;
}

int ReadingText::heightForWidth(int width) const {
    for (const auto &[known, height] : _heights) {
        if (known == width) {
            return height;
        }
    }
    sync();
    const QMargins margins = contentsMargins();
    _paragraph.layOut(width - margins.left() - margins.right());
    const int height = int(std::ceil(_paragraph.height())) + margins.top() + margins.bottom();
    _heights[_nextHeight++ % _heights.size()] = {width, height};
    return height;
}

QSize ReadingText::sizeHint() const {
    sync();
    const QMargins margins = contentsMargins();
    const qreal comfortable = QFontMetricsF(_paragraph.font()).averageCharWidth() * 60;
    const int width = int(std::ceil(std::min(_paragraph.naturalWidth(), comfortable))) + margins.left() + margins.right();
    return QSize(width, heightForWidth(width));
}

QSize ReadingText::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    return QSize(margins.left() + margins.right(), int(std::ceil(lineHeight())) + margins.top() + margins.bottom());
}

void ReadingText::paintEvent(QPaintEvent *) {
    const ParagraphLayout &layout = paragraph();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    layout.draw(&painter, contentsRect().topLeft(), _color.isValid() ? _color : _style.color);
    drawUnderlines(&painter);
}

// A dotted accent line just below the letters of every link, in every script.
void ReadingText::drawUnderlines(QPainter *painter) const {
    if (_paragraph.links().isEmpty()) {
        return;
    }
    QPen pen(_context->theme().colors().accent, 1.2, Qt::DotLine);
    pen.setCapStyle(Qt::FlatCap);
    painter->setPen(pen);
    const QPointF origin = contentsRect().topLeft();
    for (const TextLink &link : _paragraph.links()) {
        for (const QLineF &line : _paragraph.underlines(link.start, link.length, 1.5)) {
            painter->drawLine(line.translated(origin));
        }
    }
}

std::optional<TextLink> ReadingText::linkAt(const QPointF &position) const {
    if (_paragraph.links().isEmpty()) {
        return std::nullopt;
    }
    return paragraph().linkAt(position - contentsRect().topLeft());
}

void ReadingText::mousePressEvent(QMouseEvent *event) { _linkClicks.press(event, linkAt(event->position())); }

void ReadingText::mouseMoveEvent(QMouseEvent *event) {
    LinkClicks::hover(this, event, linkAt(event->position()).has_value());
}

void ReadingText::mouseReleaseEvent(QMouseEvent *event) {
    if (const std::optional<TextLink> link = _linkClicks.release(event, linkAt(event->position()))) {
        emit linkActivated(link->payload);
    }
}

void ReadingText::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        changed();
    }
    QWidget::changeEvent(event);
}

} // namespace quorvane::ui
