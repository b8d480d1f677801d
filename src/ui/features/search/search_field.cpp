#include "ui/features/search/search_field.h"

#include "ui/icons/icon.h"
#include "ui/icons/icon_painter.h"
#include "ui/painting/paint_helpers.h"
#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/tap_target.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr int kPadding = 16;
constexpr int kIconSize = 21;
constexpr int kClearSize = 30;

TextStyle fieldStyle(const UiContext &ui) { return styleOf(ui, TextRole::BodyMedium, 14, 600); }

// The round cross at the field's end.
class ClearButton : public TapTarget {
public:
    ClearButton(UiContext *context, std::function<void()> onTap, QWidget *parent) : TapTarget(context, parent) {
        setFixedSize(kClearSize, kClearSize);
        setFocusPolicy(Qt::NoFocus); // the field keeps the keyboard
        setOnTap(std::move(onTap));
        setFocusPolicy(Qt::NoFocus);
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
        const QColor color = context()->theme().inputField().suffixIconColor;
        IconPainter::paint(&painter, QRectF(rect()).adjusted(6, 6, -6, -6), u"close", color);
        QColor ink = context()->theme().colors().ink;
        ink.setAlphaF(0.1);
        paintInk(&painter, ink);
    }
};

} // namespace

SearchField::SearchField(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, 0, kPadding - 6, 0);
    row->setSpacing(10);

    auto *magnifier = new Icon(context, QStringLiteral("search"), kIconSize, this);
    magnifier->setColor(context->theme().inputField().prefixIconColor);
    row->addWidget(magnifier, 0, Qt::AlignVCenter);

    _edit = new QLineEdit(this);
    _edit->setFrame(false);
    _edit->setClearButtonEnabled(false);
    _edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    _edit->installEventFilter(this);
    row->addWidget(_edit, 1, Qt::AlignVCenter);

    _clear = new ClearButton(
        context,
        [this] {
            _edit->clear();
            emit cleared();
        },
        this);
    _clear->setObjectName(QStringLiteral("clear"));
    _clear->setVisible(false);
    row->addWidget(_clear, 0, Qt::AlignVCenter);

    connect(_edit, &QLineEdit::textChanged, this, [this](const QString &text) { _clear->setVisible(!text.isEmpty()); });
    connect(_edit, &QLineEdit::textEdited, this, &SearchField::edited);
    connect(_edit, &QLineEdit::returnPressed, this, [this] { emit submitted(_edit->text()); });
    connect(context, &UiContext::changed, this, [this, magnifier] {
        magnifier->setColor(_context->theme().inputField().prefixIconColor);
        applyTheme();
    });
    _context->follow(this);
    applyTheme();
    alignToDirection();
}

// The query starts by the magnifier in either direction, Latin text in a right-to-left screen included
// (the line edit would otherwise put it at the end its own letters run from).
void SearchField::alignToDirection() {
    _edit->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                        (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
}

void SearchField::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        alignToDirection();
    }
    QWidget::changeEvent(event);
}

void SearchField::applyTheme() {
    const AppTheme &theme = _context->theme();
    applyInputPalette(_edit, theme);
    _edit->setFont(fontOf(*_context, fieldStyle(*_context)));
    updateGeometry();
}

QString SearchField::text() const { return _edit->text(); }

void SearchField::setText(const QString &text) {
    _edit->setText(text);
    _edit->setCursorPosition(int(text.size()));
}

void SearchField::setHint(const QString &hint) { _edit->setPlaceholderText(hint); }

QWidget *SearchField::clearButton() const { return _clear; }

QSize SearchField::sizeHint() const {
    const qreal line = lineHeightOf(*_context, fieldStyle(*_context));
    return QSize(320, int(std::ceil(line)) + 2 * kPadding);
}

QSize SearchField::minimumSizeHint() const { return QSize(120, sizeHint().height()); }

bool SearchField::eventFilter(QObject *watched, QEvent *event) {
    if (watched == _edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update(); // the border shows the focus
    }
    return QWidget::eventFilter(watched, event);
}

void SearchField::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    paintInputBox(&painter, QRectF(rect()), _context->theme().inputField(), _edit->hasFocus());
}

} // namespace quorvane::ui
