#include "ui/features/shell/mobile_navigation.h"

#include "core/state/app_state.h"
#include "ui/features/shell/section_icons.h"
#include "ui/painting/paint_helpers.h"
#include "ui/ui_context.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <chrono>

namespace quorvane::ui {

namespace {

constexpr qreal kRadius = 24;
constexpr qreal kIcon = 21;
constexpr qreal kPillHeight = 30;
constexpr qreal kPillPadSelected = 15;
constexpr qreal kPillPadIdle = 8;
constexpr std::chrono::milliseconds kPillDuration{220};
constexpr qreal kShadowBlur = 24;
constexpr qreal kShadowDrop = 10;

constexpr const char *kLabels[] = {"navHome", "navChannels", "navSearch", "navSaved", "navSettings"};

// The bar's soft shadow: black at 8 % (light) or 25 % (dark), blurred 24 px, 10 px down. It lets every
// press through.
class BarShadow : public QWidget {
public:
    BarShadow(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        _context->follow(this);
    }
    static int margin() { return int(kShadowBlur + kShadowDrop); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        const QRectF bar = QRectF(rect()).adjusted(margin(), margin(), -margin(), -margin());
        paintSoftShadow(&painter, bar, kRadius, QColor(0, 0, 0, _context->theme().isDark() ? 64 : 20), kShadowBlur,
                        QPointF(0, kShadowDrop));
    }

private:
    UiContext *_context;
};

} // namespace

NavigationItem::NavigationItem(UiContext *context, int section, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _context(context), _section(section), _onTap(std::move(onTap)), _animation(new QVariantAnimation(this)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    _animation->setDuration(int(kPillDuration.count()));
    _animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _selection = value.toReal();
        update();
    });
    _context->follow(this);
}

NavigationItem::~NavigationItem() { _animation->disconnect(this); }

void NavigationItem::setLabel(const QString &label) {
    if (label != _label) {
        _label = label;
        setAccessibleName(label);
        update();
    }
}

void NavigationItem::setSelected(bool selected) {
    if (selected == _selected) {
        return;
    }
    _selected = selected;
    const qreal target = selected ? 1 : 0;
    _animation->stop();
    if (!_context->animationsEnabled() || !isVisible()) {
        _selection = target;
        update();
        return;
    }
    _animation->setStartValue(_selection);
    _animation->setEndValue(target);
    _animation->start();
}

void NavigationItem::mousePressEvent(QMouseEvent *event) {
    _pressed = event->button() == Qt::LeftButton;
    event->setAccepted(_pressed);
}

void NavigationItem::mouseReleaseEvent(QMouseEvent *event) {
    const bool tapped = std::exchange(_pressed, false) && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    event->accept();
    if (tapped && _onTap) {
        const auto onTap = _onTap;
        onTap();
    }
}

void NavigationItem::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    if (_onTap && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        const auto onTap = _onTap;
        onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void NavigationItem::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = _context->theme().colors();
    const QFont labelFont = pixelFont(*_context, 9.5, _selected ? 800 : 500);
    const qreal labelHeight = QFontMetricsF(labelFont).height();
    const qreal top = (height() - kPillHeight - 2 - labelHeight) / 2;

    // The pill widens and fills as the item becomes selected.
    const qreal pad = kPillPadIdle + (kPillPadSelected - kPillPadIdle) * _selection;
    const qreal pillWidth = std::min<qreal>(width() - 4, kIcon + 2 * pad);
    const QRectF pill((width() - pillWidth) / 2, top, pillWidth, kPillHeight);
    if (_selection > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(colors.accent, 0.10 * _selection));
        painter.drawRoundedRect(pill, kPillHeight / 2, kPillHeight / 2);
    }
    const QRectF icon(pill.center().x() - kIcon / 2, pill.center().y() - kIcon / 2, kIcon, kIcon);
    paintSectionIcon(&painter, icon, _section, _selected, _selected ? colors.accent : colors.muted);
    painter.setFont(labelFont);
    painter.setPen(_selected ? colors.accent : colors.muted);
    painter.drawText(QRectF(0, pill.bottom() + 2, width(), labelHeight), Qt::AlignCenter,
                     QFontMetricsF(labelFont).elidedText(_label, Qt::ElideRight, width() - 4));
    if (hasFocus()) {
        painter.setPen(QPen(withOpacity(colors.accent, 0.5), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 4, -2, -4), 14, 14);
    }
}

MobileNavigation::MobileNavigation(ScreenServices services, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _shadow(new BarShadow(_services.ui, parent)) {
    setObjectName(QStringLiteral("mobileNavigation"));
    _services.ui->follow(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(0);
    AppState *state = _services.state;
    for (int i = 0; i < int(std::size(kLabels)); ++i) {
        auto *item = new NavigationItem(_services.ui, i, [state, i] { state->setSection(i); }, this);
        item->setObjectName(QStringLiteral("navigation%1").arg(i));
        row->addWidget(item, 1);
        _items.append(item);
    }
    connect(state, &AppState::changed, this, &MobileNavigation::refresh);
    refresh();
}

void MobileNavigation::placeIn(const QRect &area) {
    const QRect bar(area.left() + kSideMargin, area.bottom() + 1 - kBottomMargin - kHeight, area.width() - 2 * kSideMargin, kHeight);
    setGeometry(bar);
    const int margin = BarShadow::margin();
    _shadow->setGeometry(bar.adjusted(-margin, -margin, margin, margin));
    _shadow->stackUnder(this);
}

void MobileNavigation::refresh() {
    AppState *state = _services.state;
    const L10n l10n = state->l10n();
    const int section = std::clamp(state->section(), 0, int(std::size(kLabels)) - 1);
    for (int i = 0; i < _items.size(); ++i) {
        _items[i]->setLabel(l10n.t(QString::fromLatin1(kLabels[i])));
        _items[i]->setSelected(i == section);
    }
}

void MobileNavigation::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = _services.ui->theme().colors();
    const QRectF bar = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors.line, 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(bar, kRadius, kRadius);
}

} // namespace quorvane::ui
