/*
 * Builds the sign-in sheet's coloured top from small private widgets stacked in a column, and
 * paints the gradient behind them. The texts come in ready for display, and the close action is
 * handed on to the close button. Only the title can change later, through setTitle(). The children
 * draw in white or translucent white, so they depend on the dark background that paintEvent() lays
 * down first.
 */
#include "ui/features/profile/sign_in_header.h"

#include "core/theme/account_colors.h"
#include "ui/icons/icon_painter.h"
#include "ui/layout/wrap_layout.h"
#include "ui/painting/corner_radii.h"
#include "ui/painting/paint_helpers.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/tap_target.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr qreal kTopRadius = 28;
constexpr int kMonogram = 34;
constexpr int kCloseSize = 36;

// The white rounded square with "QV" in the header's dark blue.
class Monogram : public QWidget {
public:
    Monogram(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
        setFixedSize(kMonogram, kMonogram);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
        painter.setFont(pixelFont(*_context, 14, 900, 0.5));
        painter.setPen(QColor::fromRgba(brand::account::headerEnd));
        // A mark, not a word: the same in every direction.
        painter.drawText(QRectF(rect()), Qt::AlignCenter | Qt::AlignAbsolute, QStringLiteral("QV"));
    }

private:
    UiContext *_context;
};

// A round close button that reads on the dark gradient.
class HeaderCloseButton : public TapTarget {
public:
    HeaderCloseButton(UiContext *context, std::function<void()> onTap, QWidget *parent) : TapTarget(context, parent) {
        setFixedSize(kCloseSize, kCloseSize);
        setOnTap(std::move(onTap));
    }

protected:
    // The same inscribed circle that paintEvent() fills, so the tap shape leaves out the corners
    // of the square widget.
    QPainterPath tapShape() const override {
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        return circle;
    }
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(Qt::white, 0.14));
        painter.drawEllipse(QRectF(rect()));
        // The inset of 9 on each side of the 36 button leaves the icon an 18-square box.
        IconPainter::paint(&painter, QRectF(rect()).adjusted(9, 9, -9, -9), u"close", Qt::white);
        // Painted last, so that the ink lies over both the disc and the icon.
        paintInk(&painter, withOpacity(Qt::white, 0.2));
    }
};

// A translucent pill with a short white label.
class HeaderPill : public QWidget {
public:
    HeaderPill(UiContext *context, QString text, QWidget *parent)
        : QWidget(parent), _context(context), _text(std::move(text)) {}
    // Fractional text sizes are rounded up before the padding is added, so the label is not cut: a
    // width of 61.2 becomes 62 + 20 = 82. Half of the padding falls on each side because the text
    // is centred.
    QSize sizeHint() const override {
        const QFontMetricsF metrics(font());
        return QSize(int(std::ceil(metrics.horizontalAdvance(_text))) + 20, int(std::ceil(metrics.height())) + 10);
    }
    // Without this a layout short of room could squeeze the pill below the width of its text.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Hides QWidget::font(), so that measuring and painting use one and the same font.
    QFont font() const { return pixelFont(*_context, 11, 700); }
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(withOpacity(Qt::white, 0.22), 1));
        painter.setBrush(withOpacity(Qt::white, 0.12));
        // A radius of half the inset box's height makes the ends half circles: a pill 24 high has
        // a box of 23 and a radius of 11.5.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(font());
        painter.setPen(Qt::white);
        // English words: "11 editions" keeps its order in a right-to-left window too.
        painter.setLayoutDirection(Qt::LeftToRight);
        painter.drawText(QRectF(rect()), Qt::AlignCenter | Qt::TextSingleLine, _text);
    }

private:
    UiContext *_context;
    QString _text;
};

} // namespace

// Lays out the brand row, the title, the body and the pills from top to bottom. The column's own
// spacing is zero, so the gaps between the parts are just the explicit addSpacing() calls.
SignInHeader::SignInHeader(UiContext *context, QString body, QString closeTooltip, std::function<void()> onClose,
                           QWidget *parent)
    : QWidget(parent), _context(context) {
    // The Minimum policy makes the height hint a lower bound: the header may grow but is not
    // squeezed when the form below needs room.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(22, 22, 22, 22);
    column->setSpacing(0);

    auto *brandRow = new QHBoxLayout;
    brandRow->setSpacing(10);
    brandRow->addWidget(new Monogram(context, this));
    auto *word = new TextView(context, TextRole::LabelLarge, QStringLiteral("QUORVANE"), this);
    word->setColor(Qt::white);
    word->setMaxLines(1);
    brandRow->addWidget(word, 0, Qt::AlignVCenter);
    // The stretch takes the free width and so keeps the close button at the end of the row.
    brandRow->addStretch(1);
    _close = new HeaderCloseButton(context, std::move(onClose), this);
    _close->setObjectName(QStringLiteral("closeSheet"));
    _close->setToolTip(closeTooltip);
    // The button shows only an icon, so a screen reader needs the tooltip's words as its name.
    _close->setAccessibleName(closeTooltip);
    brandRow->addWidget(_close, 0, Qt::AlignVCenter);
    column->addLayout(brandRow);
    column->addSpacing(18);

    // Starts empty; the owner has to call setTitle() before the header is shown, as SignInSheet
    // does in its _refresh().
    _title = new TextView(context, TextRole::HeadlineMedium, {}, this);
    _title->setColor(Qt::white);
    column->addWidget(_title);
    column->addSpacing(6);
    auto *text = new TextView(context, TextRole::BodyMedium, body, this);
    text->setColor(withOpacity(Qt::white, 0.78));
    column->addWidget(text);
    column->addSpacing(14);

    // These words stand in every interface language.
    auto *pills = new QWidget(this);
    auto *wrap = new WrapLayout(pills, 6, 6);
    wrap->setContentsMargins(0, 0, 0, 0);
    // The labels are decoded as Latin-1, so a character outside that set would come out wrong
    // here.
    for (const char *label : {"11 editions", "RTL", "Read aloud", "Offline"}) {
        wrap->addWidget(new HeaderPill(context, QString::fromLatin1(label), pills));
    }
    column->addWidget(pills);
    _context->follow(this);
}

void SignInHeader::setTitle(const QString &title) { _title->setText(title); }

QString SignInHeader::title() const { return _title->text(); }

// The handle is painted on the header itself, not made a child widget. It spans 8 to 12 from the
// top, inside the column's margin of 22, so it does not meet the brand row. At a width of 560 it
// starts at (560 - 38) / 2 = 261.
void SignInHeader::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, QColor::fromRgba(brand::account::headerStart));
    gradient.setColorAt(1, QColor::fromRgba(brand::account::headerEnd));
    painter.fillPath(CornerRadii::top(kTopRadius).path(QRectF(rect())), gradient);
    // The drag handle: the sheet itself is dragged down to close it.
    const QRectF handle((width() - 38) / 2.0, 8, 38, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(Qt::white, 0.35));
    painter.drawRoundedRect(handle, 2, 2);
}

} // namespace quorvane::ui
