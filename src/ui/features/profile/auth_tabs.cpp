/*
 * Shows two tabs over one painted track: AuthTabs paints the track and the dark fill, and the
 * AuthTab children draw just their labels and ink on top. A tap only runs onSelect; the selection
 * moves when setSignUp is called, which recolours the labels at once and brings _position to 0 or
 * 1, sliding or in one step. paintEvent places the fill between the geometries of the two tabs
 * according to _position, so what placeTabs sets also steers the painting, and a right-to-left
 * layout needs no case of its own there.
 */
#include "ui/features/profile/auth_tabs.h"

#include "core/theme/account_colors.h"
#include "ui/painting/paint_helpers.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/tap_target.h"

#include <QFontMetricsF>
#include <QEvent>
#include <QPainter>
#include <QStyle>

#include <chrono>
#include <cmath>

namespace quorvane::ui {

namespace {

constexpr int kHeight = 46;
constexpr int kInset = 4;
constexpr qreal kRadius = 14;
constexpr std::chrono::milliseconds kSlide{160};

QFont tabFont(const UiContext &ui) { return pixelFont(ui, 14, 700); }

// One tab: its label, white on the dark fill when selected, else in the theme's ink.
class AuthTab : public TapTarget {
public:
    AuthTab(UiContext *context, QString label, std::function<void()> onTap, QWidget *parent)
        : TapTarget(context, parent), _label(std::move(label)) {
        // The label is painted and not a child widget, so assistive tools learn it from the
        // accessible name.
        setAccessibleName(_label);
        setOnTap(std::move(onTap));
    }
    // Changes the label's colour only; the dark fill behind it belongs to the parent.
    void setSelected(bool selected) {
        _selected = selected;
        update();
    }
    const QString &label() const { return _label; }

protected:
    QPainterPath tapShape() const override {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), kRadius - 2, kRadius - 2);
        return path;
    }
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor color = _selected ? QColor(Qt::white) : context()->theme().colors().ink;
        if (!isEnabled()) {
            color = withOpacity(color, 0.55);
        }
        painter.setFont(tabFont(*context()));
        painter.setPen(color);
        painter.drawText(QRectF(rect()), Qt::AlignCenter | Qt::TextSingleLine, _label);
        paintInk(&painter, withOpacity(_selected ? QColor(Qt::white) : context()->theme().colors().ink, 0.08));
    }

private:
    QString _label;
    bool _selected = false;
};

} // namespace

AuthTabs::AuthTabs(UiContext *context, QString signIn, QString createAccount, std::function<void(bool)> onSelect,
                   QWidget *parent)
    : QWidget(parent), _context(context) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Each tab keeps its own copy of onSelect. It is called without a test, so it must not be
    // empty.
    _tabs[0] = new AuthTab(context, std::move(signIn), [onSelect] { onSelect(false); }, this);
    _tabs[0]->setObjectName(QStringLiteral("signInTab"));
    _tabs[1] = new AuthTab(context, std::move(createAccount), [onSelect] { onSelect(true); }, this);
    _tabs[1]->setObjectName(QStringLiteral("createAccountTab"));
    // Matches the initial _signUp of false and _position of 0. setSignUp(false) would return early
    // here, so the first selection is made directly.
    static_cast<AuthTab *>(_tabs[0])->setSelected(true);
    _slide.setDuration(int(kSlide.count()));
    _slide.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _position = value.toReal();
        update();
    });
    _context->follow(this);
}

void AuthTabs::setSignUp(bool signUp) {
    if (signUp == _signUp) {
        return;
    }
    _signUp = signUp;
    static_cast<AuthTab *>(_tabs[0])->setSelected(!signUp);
    static_cast<AuthTab *>(_tabs[1])->setSelected(signUp);
    const qreal target = signUp ? 1 : 0;
    _slide.stop();
    // A slide starts from wherever the fill is now: turning back at 0.6 runs from 0.6 to 0 without
    // a jump. While the widget is hidden or animations are off, the fill goes straight to its
    // target.
    if (_context->animationsEnabled() && isVisible()) {
        _slide.setStartValue(_position);
        _slide.setEndValue(target);
        _slide.start();
    } else {
        _position = target;
        update();
    }
}

QSize AuthTabs::sizeHint() const {
    const QFontMetricsF metrics(tabFont(*_context));
    // The header knows the tabs as TapTarget; the cast holds because the constructor puts nothing
    // but AuthTab objects in the array.
    const auto *first = static_cast<const AuthTab *>(_tabs[0]);
    const auto *second = static_cast<const AuthTab *>(_tabs[1]);
    const qreal widest = std::max(metrics.horizontalAdvance(first->label()), metrics.horizontalAdvance(second->label()));
    // The tabs share the width equally, so the wider label sets the size of both. Labels of 60 and
    // 90 give 2 * (90 + 32) + 8 = 252.
    return QSize(int(std::ceil(2 * (widest + 32) + 2 * kInset)), kHeight);
}

QSize AuthTabs::minimumSizeHint() const { return QSize(160, kHeight); }

void AuthTabs::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    // A change of direction need not bring a resize, so the tabs are placed again here.
    if (event->type() == QEvent::LayoutDirectionChange) {
        placeTabs();
    }
}

void AuthTabs::resizeEvent(QResizeEvent *) { placeTabs(); }

void AuthTabs::placeTabs() {
    const int half = (width() - 2 * kInset) / 2;
    const QRect first(kInset, kInset, half, height() - 2 * kInset);
    // The second tab takes what the halving leaves over. A width of 301 has 293 inside the insets,
    // split into 146 and 147, so the right inset stays at 4.
    const QRect second(kInset + half, kInset, width() - 2 * kInset - half, height() - 2 * kInset);
    // Sign in comes first in the reading direction.
    _tabs[0]->setGeometry(QStyle::visualRect(layoutDirection(), rect(), first));
    _tabs[1]->setGeometry(QStyle::visualRect(layoutDirection(), rect(), second));
}

void AuthTabs::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_context->theme().colors().inputFill);
    // The track's radius is the fill's plus the inset, 14 + 4 = 18, which keeps the two curves
    // parallel at the corners.
    painter.drawRoundedRect(QRectF(rect()), kRadius + kInset, kRadius + kInset);
    const QRectF from = _tabs[0]->geometry();
    const QRectF to = _tabs[1]->geometry();
    // With the tabs at x 4 and 150, a position of 0.5 puts the fill at 77. In a right-to-left
    // layout the difference is negative and the fill moves left.
    const QRectF fill(from.x() + (to.x() - from.x()) * _position, from.y(), from.width(), from.height());
    painter.setBrush(QColor::fromRgba(brand::account::tabSelected));
    painter.drawRoundedRect(fill, kRadius, kRadius);
}

} // namespace quorvane::ui
