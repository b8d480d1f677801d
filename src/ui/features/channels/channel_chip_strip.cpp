#include "ui/features/channels/channel_chip_strip.h"

#include "ui/icons/icon_painter.h"
#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/category_color.h"
#include "ui/widgets/blocks/tap_target.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr qreal kPaddingX = 13;
constexpr qreal kIconSize = 16;
constexpr qreal kIconGap = 6;
constexpr int kChipHeight = 36;
constexpr int kChipGap = 8;

TextStyle chipStyle(const UiContext &ui) { return styleOf(ui, TextRole::LabelLarge, 12.5, 700); }

class ChannelChip : public TapTarget {
public:
    ChannelChip(UiContext *context, NewsCategory channel, std::function<void()> onTap, QWidget *parent)
        : TapTarget(context, parent), _channel(channel) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setOnTap(std::move(onTap));
    }
    void setLabel(const QString &label) {
        _label = label;
        setAccessibleName(label);
        updateGeometry();
        update();
    }
    void setChosen(bool chosen) {
        if (chosen != _chosen) {
            _chosen = chosen;
            update();
        }
    }
    QSize sizeHint() const override {
        const QFontMetricsF metrics(fontOf(*context(), chipStyle(*context())));
        return QSize(int(std::ceil(2 * kPaddingX + kIconSize + kIconGap + metrics.horizontalAdvance(_label))), kChipHeight);
    }

protected:
    QPainterPath tapShape() const override {
        QPainterPath pill;
        pill.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        return pill;
    }
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const UiContext &ui = *context();
        const AppColors &colors = ui.theme().colors();
        const QColor tone = categoryColor(_channel);
        const qreal radius = height() / 2.0;
        if (_chosen) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(tone);
            painter.drawRoundedRect(QRectF(rect()), radius, radius);
        } else {
            painter.setPen(QPen(colors.line, 1));
            painter.setBrush(ui.theme().card().color);
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
        }
        const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        const qreal iconX = rightToLeft ? width() - kPaddingX - kIconSize : kPaddingX;
        IconPainter::paint(&painter, QRectF(iconX, (height() - kIconSize) / 2, kIconSize, kIconSize), _channel.icon(),
                           _chosen ? QColor(Qt::white) : tone);
        const qreal textStart = kPaddingX + kIconSize + kIconGap;
        const QRectF text = rightToLeft ? QRectF(kPaddingX, 0, width() - textStart - kPaddingX, height())
                                        : QRectF(textStart, 0, width() - textStart - kPaddingX, height());
        painter.setFont(fontOf(ui, chipStyle(ui)));
        painter.setPen(_chosen ? QColor(Qt::white) : colors.muted);
        painter.drawText(text, QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter) | Qt::TextSingleLine, _label);
        QColor ink = _chosen ? QColor(Qt::white) : tone;
        ink.setAlphaF(_chosen ? 0.25 : 0.14);
        paintInk(&painter, ink);
    }

private:
    NewsCategory _channel;
    QString _label;
    bool _chosen = false;
};

} // namespace

ChannelChipStrip::ChannelChipStrip(UiContext *context, QList<NewsCategory> channels,
                                   std::function<void(NewsCategory)> onChoose, QWidget *parent)
    : QScrollArea(parent), _channels(std::move(channels)) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setFixedHeight(kHeight);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *row = new QWidget;
    row->setAutoFillBackground(false);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, (kHeight - kChipHeight) / 2, 0, (kHeight - kChipHeight) / 2);
    layout->setSpacing(kChipGap);
    for (NewsCategory channel : _channels) {
        auto *chip = new ChannelChip(context, channel, [onChoose, channel] {
            if (onChoose) {
                onChoose(channel);
            }
        }, row);
        layout->addWidget(chip);
        _chips.append(chip);
    }
    layout->addStretch(1);
    setWidget(row);
}

void ChannelChipStrip::setLabels(const QStringList &labels) {
    for (int index = 0; index < _chips.size() && index < labels.size(); ++index) {
        static_cast<ChannelChip *>(_chips[index])->setLabel(labels[index]);
    }
}

void ChannelChipStrip::setSelected(NewsCategory channel) {
    const bool changed = channel != _selected;
    _selected = channel;
    for (int index = 0; index < _chips.size(); ++index) {
        static_cast<ChannelChip *>(_chips[index])->setChosen(_channels[index] == channel);
    }
    if (changed) {
        centreSelected();
    }
}

void ChannelChipStrip::centreSelected() {
    QWidget *current = chip(_selected);
    if (!current || !widget()) {
        return;
    }
    widget()->layout()->activate();
    // The scroll value counts from the leading edge in either direction.
    const int centre = current->geometry().center().x();
    const int fromLeading = layoutDirection() == Qt::RightToLeft ? widget()->width() - centre : centre;
    horizontalScrollBar()->setValue(fromLeading - viewport()->width() / 2);
}

QWidget *ChannelChipStrip::chip(NewsCategory channel) const {
    const qsizetype index = _channels.indexOf(channel);
    return index < 0 ? nullptr : _chips[index];
}

void ChannelChipStrip::wheelEvent(QWheelEvent *event) {
    // A plain (vertical) wheel over the strip scrolls the page; a sideways one, or the wheel with Shift
    // held, scrolls the strip.
    const QPoint delta = event->angleDelta();
    if (std::abs(delta.x()) > std::abs(delta.y())) {
        QScrollArea::wheelEvent(event);
    } else if (event->modifiers() & Qt::ShiftModifier) {
        QScrollBar *bar = horizontalScrollBar();
        bar->setValue(bar->value() - delta.y() / 2); // 60 px a notch

        event->accept();
    } else {
        event->ignore();
    }
}

void ChannelChipStrip::resizeEvent(QResizeEvent *event) {
    QScrollArea::resizeEvent(event);
    centreSelected();
}

} // namespace quorvane::ui
