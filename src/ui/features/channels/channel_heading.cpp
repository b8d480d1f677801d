#include "ui/features/channels/channel_heading.h"

#include "ui/controls/flat_text_button.h"
#include "ui/controls/line_label.h"
#include "ui/icons/icon_painter.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/category_color.h"

#include <QHBoxLayout>
#include <QPainter>

namespace quorvane::ui {

// The channel's symbol on a 10 % tint of its colour.
class ChannelHeading::Badge : public QWidget {
public:
    explicit Badge(QWidget *parent) : QWidget(parent) { setFixedSize(34, 34); }
    void setChannel(NewsCategory channel) {
        _channel = channel;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor tone = categoryColor(_channel);
        QColor tint = tone;
        tint.setAlphaF(0.10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
        IconPainter::paint(&painter, QRectF(rect()).adjusted(8, 8, -8, -8), _channel.icon(), tone);
    }

private:
    NewsCategory _channel = NewsCategory::World;
};

ChannelHeading::ChannelHeading(UiContext *context, std::function<void()> openSort, QWidget *parent) : QWidget(parent) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    _badge = new Badge(this);
    row->addWidget(_badge, 0, Qt::AlignVCenter);
    _name = new LineLabel(context, {TextRole::HeadlineSmall, 20, 800, LineLabelStyle::Tone::Ink}, {}, this);
    row->addWidget(_name, 0, Qt::AlignVCenter);
    _count = new LineLabel(context, {TextRole::TitleMedium, 15, 800, LineLabelStyle::Tone::Accent}, {}, this);
    row->addWidget(_count, 0, Qt::AlignVCenter);
    row->addStretch(1);
    _sort = new FlatTextButton(context, {}, std::move(openSort), QStringLiteral("swap_vert"), this);
    _sort->setObjectName(QStringLiteral("sortOrder"));
    row->addWidget(_sort, 0, Qt::AlignVCenter);
    _sort->hide();
}

void ChannelHeading::showChannel(NewsCategory channel, const QString &name, int count) {
    _badge->setChannel(channel);
    _name->setText(name);
    _count->setText(QString::number(count));
}

void ChannelHeading::setSortLabel(const QString &label) { _sort->setLabel(label); }

void ChannelHeading::setMobile(bool mobile) { _sort->setVisible(mobile); }

} // namespace quorvane::ui
