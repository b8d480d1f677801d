/*
 * Builds the settings list out of rows, the cards that hold them and the labels above. A row is a
 * tap target with icon, title and optional value, ending in a chevron or a switch; the setters
 * decide which of these show. The card paints the background and dividers beneath its rows, and so
 * relies on the rows' inner measures and on their visibility at paint time. Colours and fonts are
 * read from the shared context, which the widgets follow for changes.
 */
#include "ui/features/profile/setting_tile.h"

#include "ui/controls/line_label.h"
#include "ui/features/onboarding/onboarding_buttons.h"
#include "ui/features/profile/profile_style.h"
#include "ui/icons/icon.h"
#include "ui/painting/paint_helpers.h"
#include "ui/ui_context.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr int kBoxSize = 32;
constexpr int kIconSize = 18;
constexpr int kRowHeight = 56;
constexpr qreal kCardRadius = 18;

// The tinted square behind a row's icon.
class IconBox : public QWidget {
public:
    IconBox(UiContext *context, const QString &icon, QColor accent, QWidget *parent)
        : QWidget(parent), _accent(accent) {
        setFixedSize(kBoxSize, kBoxSize);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *glyph = new Icon(context, icon, kIconSize, this);
        glyph->setColor(accent);
        layout->addWidget(glyph, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor tint = _accent;
        // The icon's own accent at a tenth of its strength, so one colour serves both the glyph
        // and its box.
        tint.setAlphaF(0.10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(QRectF(rect()), 9, 9);
    }

private:
    QColor _accent;
};

} // namespace

SettingTile::SettingTile(UiContext *context, const QString &icon, QColor accent, QWidget *parent)
    : TapTarget(context, parent) {
    setMinimumHeight(kRowHeight);
    // The fixed height policy keeps a row from stretching when its card is given spare room.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    // The left margin 14, the box 32 and the spacing 12 add up to 58, which is
    // profile::dividerIndent; change them together or the dividers no longer start at the title.
    row->setContentsMargins(14, 8, 12, 8);
    row->setSpacing(12);
    row->addWidget(new IconBox(context, icon, accent, this), 0, Qt::AlignVCenter);
    _title = new LineLabel(context, {.role = TextRole::TitleSmall, .tone = LineLabelStyle::Tone::Ink}, {}, this);
    // Ignoring the text's own width lets title and value share the free space 3 to 2, however long
    // either is. While the value is hidden the layout skips it and the title takes all of the
    // space.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(_title, 3);
    _value = new LineLabel(context, {.role = TextRole::BodyMedium, .tone = LineLabelStyle::Tone::Muted}, {}, this);
    _value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    _value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _value->hide();
    row->addWidget(_value, 2);
    _chevron = new Icon(context, QStringLiteral("chevron_right"), 20, this);
    _chevron->setColor(context->theme().colors().muted);
    _chevron->hide();
    row->addWidget(_chevron, 0, Qt::AlignVCenter);
    context->follow(this);
    // The icon holds a colour set once, so it must be set anew when the theme changes. With the
    // chevron as context object the connection ends when the chevron is deleted.
    connect(context, &UiContext::changed, _chevron, [this, context] {
        _chevron->setColor(context->theme().colors().muted);
    });
}

void SettingTile::setTitle(const QString &title) { _title->setText(title); }
QString SettingTile::title() const { return _title->text(); }

void SettingTile::setValue(const QString &value) {
    // The plain text is kept apart because the label's copy may carry invisible isolating marks,
    // which value() must not return.
    _valueText = value;
    // A left-to-right value ("0 篇", "1.0x") keeps its order in a right-to-left row: it is isolated.
    _value->setText(value.isEmpty() || value.isRightToLeft() ? value : QChar(0x2066) + value + QChar(0x2069));
    _value->setVisible(!value.isEmpty());
}
// Visibility is asked relative to the tile, so the answer is right even before the window is
// shown.
QString SettingTile::value() const { return _value->isVisibleTo(this) ? _valueText : QString(); }

void SettingTile::setAction(std::function<void()> action) {
    // Read before the move below, which leaves the function in an unspecified state.
    const bool has = bool(action);
    setOnTap(std::move(action));
    // A switch takes the chevron's place for good, in whichever order setAction() and setSwitch()
    // are called.
    _chevron->setVisible(has && !_switch);
}

void SettingTile::setSwitch(std::function<void(bool)> onToggle) {
    // The switch is created on the first call; later calls keep it, with its checked state, and
    // replace the handler.
    if (!_switch) {
        _switch = new OnboardingSwitch(context(), this);
        layout()->addWidget(_switch);
        layout()->setAlignment(_switch, Qt::AlignVCenter);
        _chevron->hide();
    }
    // Without this, a second call would add a handler and one click would run both.
    disconnect(_switch, &QAbstractButton::clicked, this, nullptr);
    // clicked comes from the user, not from setChecked(), so writing the state into the row
    // doesn't call back into the operation that changes it.
    connect(_switch, &QAbstractButton::clicked, this, [onToggle = std::move(onToggle)](bool checked) {
        if (onToggle) {
            onToggle(checked);
        }
    });
}

void SettingTile::setChecked(bool checked) {
    // Does nothing on a row without a switch, so setSwitch() has to come first.
    if (_switch && _switch->isChecked() != checked) {
        _switch->setChecked(checked);
    }
}

void SettingTile::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A row that can't be tapped paints no ink of its own and shows the card's surface.
    if (isTappable()) {
        QColor ink = context()->theme().colors().accent;
        ink.setAlphaF(0.10);
        paintInk(&painter, ink);
    }
}

SettingsCard::SettingsCard(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(0);
    _context->follow(this);
}

void SettingsCard::addRow(QWidget *row) {
    // The layout makes the card the row's parent. The row must live as long as the card, since
    // painting goes through the pointers in _rows, which also fix the order of the dividers.
    layout()->addWidget(row);
    _rows.append(row);
}

void SettingsCard::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = _context->theme().colors();
    // Half a pixel inwards, the 1 pixel outline falls fully inside the widget instead of being cut
    // at its edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors.line, 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(box, kCardRadius, kCardRadius);

    // Lines between neighbouring shown rows, from past the icon box to the far edge.
    painter.setPen(QPen(colors.line, 1));
    const QWidget *above = nullptr;
    for (const QWidget *row : std::as_const(_rows)) {
        // Hidden rows are passed over, so the first shown row gets no line above it and two shown
        // rows around a hidden one get a single line.
        if (!row->isVisibleTo(this)) {
            continue;
        }
        if (above) {
            // The line lies in the row's topmost pixels, beneath the row widget: a row with an
            // opaque background would cover it. The half centres it on that pixel.
            const qreal y = row->geometry().top() + 0.5;
            // In a card 400 wide the line runs from 58 to 400, mirrored from 0 to 342 in a
            // right-to-left layout. QRect::right() is one less than the real edge, hence the 1
            // added when drawing.
            const QRect line = QStyle::visualRect(layoutDirection(), rect(),
                                                  QRect(profile::dividerIndent, 0, width() - profile::dividerIndent, 1));
            painter.drawLine(QPointF(line.left(), y), QPointF(line.right() + 1, y));
        }
        above = row;
    }
}

SectionLabel::SectionLabel(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _context->follow(this);
}

void SectionLabel::setText(const QString &text) {
    if (_text != text) {
        _text = text;
        // The hint's width depends on the text, so the layout needs to know as well as the
        // painter.
        updateGeometry();
        update();
    }
}

// Built from the context at each call, so measuring and painting use the same font, including
// after a change of theme or text size.
QFont SectionLabel::font() const {
    QFont font = _context->font(TextRole::LabelMedium);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    font.setCapitalization(QFont::AllUppercase);
    return font;
}

QSize SectionLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    // The 8 added to the width are the 4 pixels paintEvent() leaves free on either side; the two
    // must match or the text is cut.
    return {metrics.horizontalAdvance(_text) + 8, metrics.height() + 4};
}

void SectionLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(_context->theme().colors().muted);
    const QRect box = rect().adjusted(4, 0, -4, 0);
    painter.drawText(box, int(startAlignment(this) | Qt::AlignVCenter) | Qt::TextSingleLine, _text);
}

} // namespace quorvane::ui
