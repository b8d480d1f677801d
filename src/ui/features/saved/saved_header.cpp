#include "ui/features/saved/saved_header.h"

#include "ui/features/saved/saved_style.h"
#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {
constexpr qreal kGap = 4;          // between title and subtitle
constexpr qreal kActionGap = 12;   // between the texts and the button
constexpr qreal kTitleSize = 29;

TextStyle titleStyle(const UiContext &ui) { return styleOf(ui, TextRole::HeadlineLarge, kTitleSize); }
TextStyle subtitleStyle(const UiContext &ui) { return styleOf(ui, TextRole::BodySmall); }
} // namespace

SavedTextButton::SavedTextButton(UiContext *context, QWidget *parent) : TapTarget(context, parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SavedTextButton::setLabel(const QString &label) {
    _label = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

QSize SavedTextButton::sizeHint() const {
    const QFontMetricsF metrics(fontOf(*context(), context()->textStyle(TextRole::LabelLarge)));
    return QSizeF(metrics.horizontalAdvance(_label) + 24, std::max(36.0, metrics.height() + 16)).toSize();
}

QPainterPath SavedTextButton::tapShape() const {
    QPainterPath path;
    const QRectF box(rect());
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    return path;
}

void SavedTextButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = context()->theme().colors();
    paintInk(&painter, saved::faded(colors.accent, 0.16));
    painter.setFont(fontOf(*context(), context()->textStyle(TextRole::LabelLarge)));
    painter.setPen(colors.accent);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, _label);
}

SavedHeader::SavedHeader(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    _context->follow(this);
    setObjectName(QStringLiteral("saved-header"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _title.setMaxLines(1);
    _subtitle.setMaxLines(2);
    _action = new SavedTextButton(context, this);
    _action->setObjectName(QStringLiteral("saved-action"));
    _action->hide();
    connect(_context, &UiContext::changed, this, &SavedHeader::placeAction);
}

void SavedHeader::setTexts(const QString &title, const QString &subtitle) {
    _title.setText(title);
    _subtitle.setText(subtitle);
    updateGeometry();
    update();
}

void SavedHeader::setAction(const QString &label, std::function<void()> onTap) {
    if (label.isEmpty()) {
        _action->hide();
        _action->setOnTap({});
    } else {
        _action->setLabel(label);
        _action->setOnTap(std::move(onTap));
        _action->show();
    }
    placeAction();
    updateGeometry();
    update();
}

qreal SavedHeader::textWidth(int width) const {
    const qreal room = _action->isVisibleTo(this) ? _action->sizeHint().width() + kActionGap : 0;
    return std::max(0.0, width - room);
}

void SavedHeader::sync() const {
    const Qt::Alignment start = (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    for (auto [paragraph, style] : {std::pair{&_title, titleStyle(*_context)}, std::pair{&_subtitle, subtitleStyle(*_context)}}) {
        paragraph->setFont(fontOf(*_context, style));
        paragraph->setLineHeight(lineHeightOf(*_context, style));
        paragraph->setAlignment(start);
        paragraph->setDefaultDirection(layoutDirection());
    }
}

int SavedHeader::heightForWidth(int width) const {
    sync();
    const qreal room = textWidth(width);
    _title.layOut(room);
    _subtitle.layOut(room);
    const qreal texts = _title.height() + kGap + _subtitle.height();
    return int(std::ceil(std::max<qreal>(texts, _action->sizeHint().height())));
}

QSize SavedHeader::sizeHint() const { return {480, heightForWidth(480)}; }
QSize SavedHeader::minimumSizeHint() const { return {0, heightForWidth(std::max(width(), 200))}; }

void SavedHeader::placeAction() {
    if (!_action->isVisibleTo(this)) {
        return;
    }
    const QSize size = _action->sizeHint();
    const int x = layoutDirection() == Qt::RightToLeft ? 0 : width() - size.width();
    // Centred on the title line.
    sync();
    const int titleLine = int(std::ceil(lineHeightOf(*_context, titleStyle(*_context))));
    _action->setGeometry(x, std::max(0, (titleLine - size.height()) / 2), size.width(), size.height());
}

void SavedHeader::resizeEvent(QResizeEvent *) { placeAction(); }

void SavedHeader::paintEvent(QPaintEvent *) {
    sync();
    const qreal room = textWidth(width());
    _title.layOut(room);
    _subtitle.layOut(room);
    const qreal x = layoutDirection() == Qt::RightToLeft ? width() - room : 0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = _context->theme().colors();
    _title.draw(&painter, QPointF(x, 0), colors.ink);
    _subtitle.draw(&painter, QPointF(x, _title.height() + kGap), colors.muted);
}

} // namespace quorvane::ui
