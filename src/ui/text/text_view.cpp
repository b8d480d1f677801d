#include "ui/text/text_view.h"

#include "ui/ui_context.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

TextView::TextView(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(_context, &UiContext::changed, this, &TextView::changed);
}

TextView::TextView(UiContext *context, TextRole role, const QString &text, QWidget *parent) : TextView(context, parent) {
    _role = role;
    setText(text);
}

void TextView::changed() {
    updateGeometry();
    update();
}

void TextView::setText(const QString &text) {
    if (text == _paragraph.text()) {
        return;
    }
    _paragraph.setText(text);
    setAccessibleName(text);
    changed();
}

void TextView::setRole(TextRole role) {
    if (role != _role) {
        _role = role;
        changed();
    }
}

void TextView::setColor(const QColor &color) {
    _color = color;
    update();
}

void TextView::setTextLanguage(std::optional<AppLanguage> language) {
    if (language != _textLanguage) {
        _textLanguage = language;
        changed();
    }
}

QFont TextView::textFont() const {
    if (_textLanguage) {
        return _context->theme().font(_role, *_textLanguage, _context->textScale());
    }
    return _context->font(_role);
}

void TextView::setMaxLines(int maxLines) {
    _paragraph.setMaxLines(maxLines);
    changed();
}

void TextView::setAlignment(Qt::Alignment alignment) {
    _alignment = alignment;
    update();
}

void TextView::setStartAlignedToView(bool aligned) {
    _startAlignedToView = aligned;
    update();
}

void TextView::setHighlights(QList<TextHighlight> highlights) {
    _paragraph.setHighlights(std::move(highlights));
    update();
}

void TextView::setLinks(QList<TextLink> links) {
    setMouseTracking(!links.isEmpty());
    _paragraph.setLinks(std::move(links));
    _linkClicks.reset();
    update();
}

void TextView::sync() const {
    _paragraph.setFont(textFont());
    _paragraph.setLineHeight(_context->lineHeight(_role));
    _paragraph.setLinkColor(_context->theme().colors().accent);
    _paragraph.setDefaultDirection(layoutDirection());
    _paragraph.setAlignment(_startAlignedToView
                                ? (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute
                                : _alignment);
}

bool TextView::isElided() const { return paragraph().isElided(); }

const ParagraphLayout &TextView::paragraph() const {
    sync();
    _paragraph.layOut(contentsRect().width());
    return _paragraph;
}

int TextView::heightForWidth(int width) const {
    sync();
    const QMargins margins = contentsMargins();
    _paragraph.layOut(width - margins.left() - margins.right());
    return int(std::ceil(_paragraph.height())) + margins.top() + margins.bottom();
}

QSize TextView::sizeHint() const {
    sync();
    const QMargins margins = contentsMargins();
    // As wide as the longest paragraph, up to about sixty characters: longer text wraps.
    const qreal comfortable = QFontMetricsF(_paragraph.font()).averageCharWidth() * 60;
    const int width = int(std::ceil(std::min(_paragraph.naturalWidth(), comfortable))) + margins.left() + margins.right();
    return QSize(width, heightForWidth(width));
}

QSize TextView::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    const int oneLine = int(std::ceil(_context->lineHeight(_role)));
    return QSize(margins.left() + margins.right(), oneLine + margins.top() + margins.bottom());
}

QPointF TextView::textOrigin() const { return contentsRect().topLeft(); }

void TextView::paintEvent(QPaintEvent *) {
    const ParagraphLayout &layout = paragraph();
    QPainter painter(this);
    const QColor color = _color.isValid() ? _color : _context->textStyle(_role).color;
    layout.draw(&painter, textOrigin(), color);
}

std::optional<TextLink> TextView::linkAt(const QPointF &position) const {
    if (_paragraph.links().isEmpty()) {
        return std::nullopt;
    }
    return paragraph().linkAt(position - textOrigin());
}

void TextView::mousePressEvent(QMouseEvent *event) { _linkClicks.press(event, linkAt(event->position())); }

void TextView::mouseMoveEvent(QMouseEvent *event) {
    LinkClicks::hover(this, event, linkAt(event->position()).has_value());
}

void TextView::mouseReleaseEvent(QMouseEvent *event) {
    if (const std::optional<TextLink> link = _linkClicks.release(event, linkAt(event->position()))) {
        emit linkActivated(link->payload);
    }
}

void TextView::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        changed();
    }
    QWidget::changeEvent(event);
}

} // namespace quorvane::ui
