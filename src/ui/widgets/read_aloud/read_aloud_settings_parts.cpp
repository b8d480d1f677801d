/*
 * Lays out and paints the tinted panel, the voice row and the two pill buttons used for choosing
 * and testing a voice. One helper makes the rounded outline for all of them, and both buttons draw
 * their symbol and label through another. The voice row is made of child widgets over a painted
 * background, while the buttons paint their content themselves. The test button also has a real
 * spinner widget, whose place must match the spot where the painting helper would put the symbol.
 */
#include "ui/widgets/read_aloud/read_aloud_settings_parts.h"

#include "ui/controls/line_label.h"
#include "ui/controls/progress_spinner.h"
#include "ui/icons/icon.h"
#include "ui/icons/icon_painter.h"
#include "ui/painting/paint_helpers.h"
#include "ui/ui_context.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace quorvane::ui {

namespace {

// The half-pixel inset centres a 1 pixel pen on whole pixels and keeps it inside the widget: a
// width of 100 gives a path from 0.5 to 99.5.
QPainterPath roundedBox(const QRect &rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    return path;
}

// An icon and a label side by side, centred in `rect`, in the widget's reading direction.
void paintIconAndLabel(QPainter *painter, const QWidget *widget, const UiContext &ui, const QString &icon,
                       const QString &label, const QColor &color, bool leaveIconRoom) {
    // TestButton::resizeEvent repeats this font, the icon side and the gap to place its spinner,
    // so a change here has to be made there too.
    painter->setFont(pixelFont(ui, 14, 700));
    const QFontMetricsF metrics(painter->font());
    const qreal iconSide = 18;
    const qreal gap = 8;
    const qreal total = iconSide + gap + metrics.horizontalAdvance(label);
    // With a label 64 wide the total is 90; in a widget 200 wide the icon starts at 55 and the
    // text at 81, before visualRect adapts them to the reading direction.
    const qreal left = (widget->width() - total) / 2;
    const QRectF iconBox = visualRect(widget, QRectF(left, (widget->height() - iconSide) / 2, iconSide, iconSide));
    const QRectF textBox = visualRect(widget, QRectF(left + iconSide + gap, 0, total - iconSide - gap, widget->height()));
    // With `leaveIconRoom` an empty icon name paints nothing, yet the label keeps its place
    // because the width above includes the icon in any case.
    if (!leaveIconRoom || !icon.isEmpty()) {
        IconPainter::paint(painter, iconBox, icon, color);
    }
    painter->setPen(color);
    painter->drawText(textBox, Qt::AlignCenter, label);
}

} // namespace

// --- TintedPanel ---

TintedPanel::TintedPanel(QColor color, qreal radius, QWidget *parent) : QWidget(parent), _color(color), _radius(radius) {}

void TintedPanel::setColor(QColor color) {
    _color = color;
    update();
}

void TintedPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fill goes first so that the stronger outline of the same colour lies on top.
    painter.fillPath(roundedBox(rect(), _radius), withOpacity(_color, 0.11));
    painter.setPen(QPen(withOpacity(_color, 0.28), 1));
    painter.drawPath(roundedBox(rect(), _radius));
}

// --- VoiceTile ---

VoiceTile::VoiceTile(UiContext *context, const TtsVoice &voice, const QString &multilingualText, bool selected,
                     std::function<void()> onTap, QWidget *parent)
    : TapTarget(context, parent), _voice(voice), _selected(selected) {
    // The id in the object name lets a single row be found among its siblings.
    setObjectName(QStringLiteral("voice-") + voice.id);
    setAccessibleName(voice.label);
    setOnTap(std::move(onTap));
    setFixedHeight(54);
    const QColor accent = context->theme().colors().accent;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 0, 14, 0);
    row->setSpacing(10);
    // iconName reads the stored voice, which the initializer list has already set.
    _icon = new Icon(context, iconName(), 20, this);
    _icon->setColor(selected ? accent : context->theme().colors().muted);
    row->addWidget(_icon);
    row->addWidget(new LineLabel(context, {.role = TextRole::TitleSmall, .size = 14.5, .weight = selected ? 700 : 600,
                                           .tone = selected ? LineLabelStyle::Tone::Accent : LineLabelStyle::Tone::Ink},
                                 voice.label, this),
                   1);
    // Only a voice not marked official gets the badge with the multilingual text.
    if (!voice.official) {
        auto *badge = new TintedPanel(accent, 7, this);
        _badge = badge;
        auto *badgeRow = new QHBoxLayout(badge);
        badgeRow->setContentsMargins(7, 2, 7, 2);
        badgeRow->addWidget(new LineLabel(context, {.role = TextRole::LabelSmall, .size = 10.5, .weight = 700,
                                                    .tone = LineLabelStyle::Tone::Accent},
                                          multilingualText, badge));
        // The fixed policy holds the badge to the size of its text, so it does not stretch to the
        // row's height of 54.
        badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(badge, 0, Qt::AlignVCenter);
    }
    auto *radio = new Icon(context, selected ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"),
                           20, this);
    radio->setColor(selected ? accent : context->theme().colors().muted);
    row->addWidget(radio);
    // Presses on the icon, label or badge must reach the tile, which handles the tap. The search
    // also covers nested children, and it has to come last: a child added later would take presses
    // itself.
    for (QWidget *child : findChildren<QWidget *>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

QString VoiceTile::iconName() const {
    // The match is exact; an empty or any other value gets the second icon.
    return _voice.gender == QLatin1StringView("male") ? QStringLiteral("record_voice_over") : QStringLiteral("graphic_eq");
}

QPainterPath VoiceTile::tapShape() const { return roundedBox(rect(), 14); }

void VoiceTile::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto &colors = context()->theme().colors();
    painter.fillPath(tapShape(), _selected ? withOpacity(colors.accent, 0.10) : colors.surface);
    painter.setPen(QPen(_selected ? colors.accent : colors.line, _selected ? 1.5 : 1));
    painter.drawPath(tapShape());
    // The ink is painted after the background and the outline, otherwise they would cover it.
    paintInk(&painter, withOpacity(colors.accent, 0.10));
}

// --- TestButton ---

TestButton::TestButton(UiContext *context, std::function<void()> onTap, QWidget *parent)
    : TapTarget(context, parent), _onTap(std::move(onTap)), _spinner(new ProgressSpinner(context, this)) {
    setObjectName(QStringLiteral("ttsTest"));
    setMinimumHeight(44);
    _spinner->setFixedSize(16, 16);
    _spinner->setStrokeWidth(2);
    _spinner->hide();
    // Sets up the idle state through the same path as later changes; it needs the spinner to exist
    // already.
    setState({}, false);
}

void TestButton::setState(const QString &label, bool busy) {
    _label = label;
    _busy = busy;
    setAccessibleName(label);
    // While busy the target gets an empty callback, so a tap cannot start a second test. `_onTap`
    // keeps the real one to hand back afterwards.
    setOnTap(busy ? std::function<void()>() : _onTap);
    _spinner->setVisible(busy);
    update();
    // A new label moves the centred content although the size stays the same, so Qt sends no
    // resize event. The handler ignores its argument, which makes null fine here.
    resizeEvent(nullptr);
}

void TestButton::resizeEvent(QResizeEvent *) {
    // The spinner stands where the play symbol does.
    const QFontMetricsF metrics(pixelFont(*context(), 14, 700));
    const qreal total = 18 + 8 + metrics.horizontalAdvance(_label);
    // The extra 1 centres the 16 pixel spinner in the 18 pixel icon space: with a width of 200 and
    // a label of 64, the icon space starts at 55 and the spinner at 56.
    const QRectF box = visualRect(this, QRectF((width() - total) / 2 + 1, (height() - 16) / 2, 16, 16));
    _spinner->setGeometry(box.toRect());
}

// A radius of half the height makes the ends round: 22 at the minimum height of 44.
QPainterPath TestButton::tapShape() const { return roundedBox(rect(), height() / 2.0); }

void TestButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = context()->theme().colors().accent;
    painter.setPen(QPen(withOpacity(accent, _busy ? 0.4 : 0.8), 1.2));
    painter.drawPath(tapShape());
    paintInk(&painter, withOpacity(accent, 0.12));
    // While busy the icon name is empty but its room is kept, so the spinner fills the gap and the
    // label does not shift.
    paintIconAndLabel(&painter, this, *context(), _busy ? QString() : QStringLiteral("play_arrow"), _label,
                      _busy ? withOpacity(accent, 0.6) : accent, true);
}

// --- DoneButton ---

DoneButton::DoneButton(UiContext *context, QString label, std::function<void()> onTap, QWidget *parent)
    : TapTarget(context, parent), _label(std::move(label)) {
    setObjectName(QStringLiteral("ttsDone"));
    setAccessibleName(_label);
    setMinimumHeight(44);
    setOnTap(std::move(onTap));
}

QPainterPath DoneButton::tapShape() const { return roundedBox(rect(), height() / 2.0); }

void DoneButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(tapShape(), context()->theme().colors().accent);
    // The ink is translucent white because the button is already filled with the accent colour,
    // where accent ink would not show.
    paintInk(&painter, QColor(255, 255, 255, 60));
    paintIconAndLabel(&painter, this, *context(), QStringLiteral("check"), _label, Qt::white, false);
}

} // namespace quorvane::ui
