#include "ui/painting/paint_helpers.h"

#include "core/theme/app_fonts.h"
#include "ui/icons/icon_font.h"
#include "ui/ui_context.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QWidget>

#include <cmath>

namespace quorvane::ui {

QColor withOpacity(QColor color, qreal opacity) {
    color.setAlphaF(float(std::clamp<qreal>(opacity, 0, 1)));
    return color;
}

QFont pixelFont(const UiContext &ui, qreal size, int weight, qreal letterSpacing) {
    return textFont(TextStyle{size, weight, letterSpacing, {}, {}}, ui.language(), ui.textScale());
}

QFont pixelFontIn(const UiContext &ui, AppLanguage language, qreal size, int weight) {
    return textFont(TextStyle{size, weight, 0, {}, {}}, language, ui.textScale());
}

QRectF visualRect(const QWidget *widget, const QRectF &logical) {
    if (widget->layoutDirection() != Qt::RightToLeft) {
        return logical;
    }
    return QRectF(widget->width() - logical.right(), logical.y(), logical.width(), logical.height());
}

Qt::Alignment startAlignment(const QWidget *widget) {
    return (widget->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute |
           Qt::AlignVCenter;
}

WidgetPainter::WidgetPainter(QWidget *widget) : QPainter(widget) { setLayoutDirection(widget->layoutDirection()); }

void paintOutlinedIcon(QPainter *painter, const QRectF &rect, const QString &name, const QColor &color) {
    const qreal size = std::min(rect.width(), rect.height());
    const std::optional<char32_t> codepoint = IconFont::codepoint(name);
    if (!codepoint || size <= 0) {
        return;
    }
    const QRawFont raw = IconFont::rawFont(size);
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&*codepoint, 1));
    if (!raw.isValid() || glyphs.size() != 1 || glyphs.first() == 0) {
        return;
    }
    const qreal advance = raw.advancesForGlyphIndexes(glyphs).value(0).x();
    const QPointF centre = rect.center();
    const QPointF baseline(centre.x() - advance / 2, centre.y() + (raw.ascent() - raw.descent()) / 2);
    // The glyph's outline, shrunk a little so the stroke stays inside the filled symbol's bounds.
    const qreal stroke = std::max<qreal>(1.2, size / 13);
    QTransform placed;
    placed.translate(centre.x(), centre.y());
    const qreal shrink = (size - stroke) / size;
    placed.scale(shrink, shrink);
    placed.translate(-centre.x(), -centre.y());
    placed.translate(baseline.x(), baseline.y());
    const QPainterPath outline = placed.map(raw.pathForGlyph(glyphs.first()));

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPath(outline);
    painter->restore();
}

void paintSoftShadow(QPainter *painter, const QRectF &box, qreal radius, const QColor &color, qreal blur, QPointF offset) {
    if (blur <= 0 || color.alpha() == 0) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // Rings of growing size and falling strength approximate a Gaussian blur of the box.
    const int steps = std::max(4, int(std::ceil(blur / 2)));
    const QRectF base = box.translated(offset);
    for (int i = steps; i >= 1; --i) {
        const qreal t = qreal(i) / steps;      // 1 at the outermost ring
        const qreal grow = blur / 2 * t;
        const qreal strength = (1 - t) * (1 - t) + 0.05;
        painter->setBrush(withOpacity(color, color.alphaF() * strength * 2.2 / steps));
        const QRectF ring = base.adjusted(-grow, -grow, grow, grow);
        painter->drawRoundedRect(ring, radius + grow, radius + grow);
    }
    painter->restore();
}

void paintInputBox(QPainter *painter, const QRectF &rect, const InputFieldStyle &style, bool focused) {
    const InputBorderStyle &border = style.borderFor(focused);
    const qreal inset = border.width / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(border.color, border.width));
    painter->setBrush(style.fillColor);
    painter->drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), border.radius, border.radius);
    painter->restore();
}

void applyInputPalette(QLineEdit *edit, const AppTheme &theme) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    palette.setColor(QPalette::Text, theme.colors().ink);
    palette.setColor(QPalette::PlaceholderText, theme.inputField().hintColor);
    palette.setColor(QPalette::Highlight, theme.colors().accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    edit->setPalette(palette);
}

} // namespace quorvane::ui
