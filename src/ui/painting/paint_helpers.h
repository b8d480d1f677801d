#pragma once

#include "core/models/app_language.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

class QLineEdit;
class QWidget;

namespace quorvane {
class AppTheme;
struct InputFieldStyle;
} // namespace quorvane

namespace quorvane::ui {

class UiContext;

// `color` with its alpha replaced by `opacity` (0 … 1).
QColor withOpacity(QColor color, qreal opacity);

// A font of `size` logical pixels and `weight` for text in the interface language, at the reader's text
// scale.
QFont pixelFont(const UiContext &ui, qreal size, int weight = 400, qreal letterSpacing = 0);
// The same for text written in `language` whatever the interface language (a language's own name): its
// script's faces come first, so no face without that script's shaping is tried before them.
QFont pixelFontIn(const UiContext &ui, AppLanguage language, qreal size, int weight = 400);

// `logical` laid out from the left edge of `widget`, placed for its layout direction (mirrored in
// right-to-left layouts).
QRectF visualRect(const QWidget *widget, const QRectF &logical);

// Alignment flags for one line of text at the start of `widget`'s reading direction, inside a rectangle
// already placed with visualRect. The flags are absolute: a painter on a shown widget takes its direction
// from the application while one drawing through grab() or render() may not, and relative flags would be
// flipped a second time by the first.
Qt::Alignment startAlignment(const QWidget *widget);

// A painter on `widget` whose direction is the widget's own, so that text without an absolute alignment
// and the base direction of mixed text come out the same on screen and through grab().
class WidgetPainter : public QPainter {
public:
    explicit WidgetPainter(QWidget *widget);
};

// An icon of the font drawn as its outline only: the outlined variant of a filled symbol.
void paintOutlinedIcon(QPainter *painter, const QRectF &rect, const QString &name, const QColor &color);

// A soft drop shadow under a rounded rectangle: `color` at its strongest under the box, fading out over
// `blur` pixels, the whole moved by `offset`.
void paintSoftShadow(QPainter *painter, const QRectF &box, qreal radius, const QColor &color, qreal blur, QPointF offset);

// The rounded box of a text field filling `rect`, in the theme's input colours; its border shows whether
// the field has the focus.
void paintInputBox(QPainter *painter, const QRectF &rect, const InputFieldStyle &style, bool focused);
// A line edit drawn over such a box: transparent, in the theme's text, hint and selection colours.
void applyInputPalette(QLineEdit *edit, const AppTheme &theme);

} // namespace quorvane::ui
