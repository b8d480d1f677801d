#include "ui/features/profile/auth_field.h"

#include "ui/controls/line_label.h"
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
#include <QVBoxLayout>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr int kIconSize = 20;
constexpr int kEyeSize = 36;
constexpr int kPaddingY = 8;

TextStyle inputStyle(const UiContext &ui) { return styleOf(ui, TextRole::BodyMedium, 15, 500); }

// The round eye at the end of a secret field.
class EyeButton : public TapTarget {
public:
    EyeButton(UiContext *context, QWidget *parent) : TapTarget(context, parent) {
        setFixedSize(kEyeSize, kEyeSize);
    }
    void setShown(bool shown) {
        _shown = shown;
        update();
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
        // The open eye offers to show the text; the struck one, to hide it again.
        IconPainter::paint(&painter, QRectF(rect()).adjusted(8, 8, -8, -8), _shown ? u"visibility_off" : u"visibility",
                           color);
        QColor ink = context()->theme().colors().ink;
        ink.setAlphaF(0.1);
        paintInk(&painter, ink);
    }

private:
    bool _shown = false;
};

} // namespace

AuthField::AuthField(UiContext *context, QString label, QString icon, QWidget *parent)
    : QWidget(parent), _context(context), _label(std::move(label)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, kPaddingY, 8, kPaddingY);
    row->setSpacing(12);
    _icon = new Icon(context, std::move(icon), kIconSize, this);
    row->addWidget(_icon, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    _caption = new LineLabel(context, {.role = TextRole::LabelSmall, .size = 11, .weight = 600, .tone = LineLabelStyle::Tone::Muted},
                             _label, this);
    column->addWidget(_caption);
    _edit = new QLineEdit(this);
    _edit->setFrame(false);
    _edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    _edit->setAccessibleName(_label);
    _edit->installEventFilter(this);
    column->addWidget(_edit);
    row->addLayout(column, 1);

    connect(_edit, &QLineEdit::returnPressed, this, &AuthField::submitted);
    connect(_edit, &QLineEdit::textChanged, this, &AuthField::textChanged);
    connect(context, &UiContext::changed, this, &AuthField::applyTheme);
    _context->follow(this);
    applyTheme();
    alignToDirection();
}

QString AuthField::text() const { return _edit->text(); }

void AuthField::setText(const QString &text) { _edit->setText(text); }

void AuthField::makeSecret(std::function<void()> onEye) {
    _edit->setEchoMode(QLineEdit::Password);
    auto *eye = new EyeButton(_context, this);
    eye->setObjectName(QStringLiteral("eye"));
    eye->setAccessibleName(_label);
    eye->setOnTap(std::move(onEye));
    static_cast<QHBoxLayout *>(layout())->addWidget(eye, 0, Qt::AlignVCenter);
    _eye = eye;
}

void AuthField::setTextShown(bool shown) {
    _edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    // Whether shown or not, the text stays out of predictions and learning.
    _edit->setInputMethodHints(_edit->inputMethodHints() | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    if (auto *eye = static_cast<EyeButton *>(_eye)) {
        eye->setShown(shown);
    }
}

bool AuthField::isTextShown() const { return _edit->echoMode() == QLineEdit::Normal; }

void AuthField::applyTheme() {
    const AppTheme &theme = _context->theme();
    _icon->setColor(theme.inputField().prefixIconColor);
    applyInputPalette(_edit, theme);
    _edit->setFont(fontOf(*_context, inputStyle(*_context)));
    updateGeometry();
}

// Addresses, numbers and codes start at the icon in either direction, also in a right-to-left window.
void AuthField::alignToDirection() {
    _edit->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                        (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
}

void AuthField::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        alignToDirection();
    }
    QWidget::changeEvent(event);
}

QSize AuthField::sizeHint() const {
    const qreal line = lineHeightOf(*_context, inputStyle(*_context));
    const qreal caption = _caption->sizeHint().height();
    return QSize(320, std::max(56, int(std::ceil(line + caption)) + 2 * kPaddingY + 6));
}

QSize AuthField::minimumSizeHint() const { return QSize(140, sizeHint().height()); }

bool AuthField::eventFilter(QObject *watched, QEvent *event) {
    if (watched == _edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update(); // the border shows the focus
    }
    return QWidget::eventFilter(watched, event);
}

void AuthField::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    paintInputBox(&painter, QRectF(rect()), _context->theme().inputField(), _edit->hasFocus());
}

} // namespace quorvane::ui
