/*
 * Stacks a label above a box that holds a frameless line edit; the box paints the background and
 * the focus look in the edit's place. Focus belongs to the edit, so an event filter on it tells
 * the box when to repaint. Palette, font and height are set at construction and again when the
 * context changes, while the alignment follows the layout direction.
 */
#include "ui/features/profile/interest_text_field.h"

#include "ui/painting/paint_helpers.h"
#include "ui/painting/styled_text.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace quorvane::ui {

namespace {

// The rounded box behind the line edit, in the theme's input colours.
class FieldBox : public QWidget {
public:
    FieldBox(UiContext *context, QLineEdit *edit, QWidget *parent) : QWidget(parent), _context(context), _edit(edit) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        paintInputBox(&painter, QRectF(rect()), _context->theme().inputField(), _edit->hasFocus());
    }

private:
    UiContext *_context;
    QLineEdit *_edit;
};

} // namespace

InterestTextField::InterestTextField(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    _label = new TextView(context, TextRole::LabelLarge, QString(), this);
    column->addWidget(_label);

    // Made without a parent because the box needs the edit's pointer first; the edit becomes the
    // box's child further down.
    _edit = new QLineEdit();
    _edit->setFrame(false);
    // The box already shows the focus, so the ring macOS would add is turned off.
    _edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    _edit->installEventFilter(this);
    _box = new FieldBox(context, _edit, this);
    auto *row = new QHBoxLayout(_box);
    row->setContentsMargins(16, 12, 16, 12);
    _edit->setParent(_box);
    row->addWidget(_edit);
    column->addWidget(_box);

    connect(context, &UiContext::changed, this, &InterestTextField::applyTheme);
    // Touches both the edit and the box, so it can run only once both exist.
    applyTheme();
    alignToDirection();
}

QString InterestTextField::text() const { return _edit->text(); }

void InterestTextField::setLabel(const QString &label) { _label->setText(label); }

void InterestTextField::setHint(const QString &hint) { _edit->setPlaceholderText(hint); }

// Typed text starts at the field's start in either direction, Latin words in a right-to-left page too.
void InterestTextField::alignToDirection() {
    // Without AlignAbsolute, Qt would itself swap left and right in a right-to-left layout and
    // undo the choice made here.
    _edit->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                        (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
}

void InterestTextField::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        alignToDirection();
    }
    QWidget::changeEvent(event);
}

void InterestTextField::applyTheme() {
    const AppTheme &theme = _context->theme();
    applyInputPalette(_edit, theme);
    const TextStyle style = styleOf(*_context, TextRole::BodyLarge);
    _edit->setFont(fontOf(*_context, style));
    // The height is fixed, so it has to be worked out again with each new font. A line height of
    // 22.4 gives 23 + 4 = 27.
    _edit->setFixedHeight(int(std::ceil(lineHeightOf(*_context, style))) + 4);
    // The box does not listen to the context itself, so it is repainted from here.
    _box->update();
}

bool InterestTextField::eventFilter(QObject *watched, QEvent *event) {
    // The event is only observed: the base class returns false, and the edit still handles its
    // focus change.
    if (watched == _edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        _box->update();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorvane::ui
