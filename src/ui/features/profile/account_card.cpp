#include "ui/features/profile/account_card.h"

#include "ui/features/profile/profile_style.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/reader_avatar.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr qreal kCardRadius = 24;
constexpr int kAvatarSize = 58;

QColor white(qreal alpha) {
    QColor color(Qt::white);
    color.setAlphaF(alpha);
    return color;
}

// The strip under the account row: a translucent white box with thin lines between its stats.
class StatStrip : public QWidget {
public:
    using QWidget::QWidget;

    QList<QWidget *> dividers;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(white(0.16));
        painter.drawRoundedRect(QRectF(rect()), 16, 16);
        painter.setBrush(white(0.28));
        for (const QWidget *divider : std::as_const(dividers)) {
            const QRect line = divider->geometry();
            painter.drawRect(QRectF(line.center().x(), line.top() + 4, 1, line.height() - 8));
        }
    }
};

TextView *whiteText(UiContext *context, TextRole role, qreal alpha, QWidget *parent) {
    auto *text = new TextView(context, role, {}, parent);
    text->setColor(white(alpha));
    text->setMaxLines(1);
    return text;
}

} // namespace

AccountPill::AccountPill(UiContext *context, QWidget *parent) : TapTarget(context, parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    context->follow(this);
}

void AccountPill::setLabel(const QString &label) {
    if (_label != label) {
        _label = label;
        updateGeometry();
        update();
    }
}

QFont AccountPill::labelFont() const {
    QFont font = context()->font(TextRole::LabelLarge);
    font.setWeight(QFont::Bold);
    return font;
}

QSize AccountPill::sizeHint() const {
    const QFontMetrics metrics(labelFont());
    return {metrics.horizontalAdvance(_label) + 32, std::max(36, metrics.height() + 16)};
}

QPainterPath AccountPill::tapShape() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    return path;
}

void AccountPill::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(tapShape());
    paintInk(&painter, QColor::fromRgba(profile::accountStart));
    painter.setFont(labelFont());
    painter.setPen(QColor::fromRgba(profile::accountStart));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, _label);
}

AccountCard::AccountCard(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    setObjectName(QStringLiteral("accountCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 18);
    column->setSpacing(16);

    auto *top = new QHBoxLayout();
    top->setSpacing(14);
    top->addWidget(new ReaderAvatar(context, kAvatarSize, this), 0, Qt::AlignVCenter);
    auto *names = new QVBoxLayout();
    names->setSpacing(2);
    _name = whiteText(context, TextRole::TitleLarge, 1, this);
    _detail = whiteText(context, TextRole::BodySmall, 0.82, this);
    _name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _detail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    names->addStretch(1);
    names->addWidget(_name);
    names->addWidget(_detail);
    names->addStretch(1);
    top->addLayout(names, 1);
    _pill = new AccountPill(context, this);
    _pill->setObjectName(QStringLiteral("accountPill"));
    top->addWidget(_pill, 0, Qt::AlignVCenter);
    column->addLayout(top);

    auto *strip = new StatStrip(this);
    _strip = strip;
    auto *stats = new QHBoxLayout(strip);
    stats->setContentsMargins(8, 10, 8, 10);
    stats->setSpacing(0);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            auto *divider = new QWidget(strip);
            divider->setFixedWidth(9);
            stats->addWidget(divider);
            strip->dividers.append(divider);
        }
        auto *stat = new QVBoxLayout();
        stat->setSpacing(0);
        TextView *value = whiteText(context, TextRole::TitleLarge, 1, strip);
        TextView *label = whiteText(context, TextRole::LabelSmall, 0.8, strip);
        value->setAlignment(Qt::AlignHCenter);
        label->setAlignment(Qt::AlignHCenter);
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        stat->addWidget(value);
        stat->addWidget(label);
        stats->addLayout(stat, 1);
        _stats.append(qMakePair(value, label));
    }
    column->addWidget(strip);
    _context->follow(this);
}

void AccountCard::setContent(const AccountCardContent &content) {
    _name->setText(content.name);
    _detail->setText(content.detail);
    _pill->setLabel(content.pill);
    for (int i = 0; i < _stats.size() && i < content.stats.size(); ++i) {
        _stats[i].first->setText(content.stats[i].value);
        _stats[i].second->setText(content.stats[i].label);
    }
}

void AccountCard::setOnPill(std::function<void()> onPill) { _pill->setOnTap(std::move(onPill)); }

QStringList AccountCard::statTexts() const {
    QStringList texts;
    for (const auto &[value, label] : _stats) {
        texts.append(value->text() + u' ' + label->text());
    }
    return texts;
}

void AccountCard::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCardRadius, kCardRadius);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, QColor::fromRgba(profile::accountStart));
    gradient.setColorAt(1, QColor::fromRgba(profile::accountEnd));
    painter.fillPath(shape, gradient);
    // Two faint circles, one over the top end corner and one low by the middle.
    painter.setClipPath(shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(white(0.08));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal endX = rtl ? 0 : width();
    painter.drawEllipse(QPointF(endX - (rtl ? -30 : 30), -20), 90, 90);
    painter.setBrush(white(0.06));
    painter.drawEllipse(QPointF(width() * 0.45, height() + 30), 70, 70);
}

} // namespace quorvane::ui
