#include "ui/widgets/blocks/empty_state.h"

#include "ui/icons/icon_painter.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/accent_button.h"

#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr int kBadge = 74;

// The round badge with the icon.
class EmptyBadge : public QWidget {
public:
    EmptyBadge(UiContext *context, QString icon, QWidget *parent)
        : QWidget(parent), _context(context), _icon(std::move(icon)) {
        setFixedSize(kBadge, kBadge);
        _context->follow(this);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor tint = _context->theme().colors().accent;
        tint.setAlphaF(0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawEllipse(QRectF(rect()));
        const qreal side = kBadge * 0.46;
        IconPainter::paint(&painter, QRectF((kBadge - side) / 2, (kBadge - side) / 2, side, side), _icon,
                           _context->theme().colors().accent, layoutDirection() == Qt::RightToLeft && IconPainter::isDirectional(_icon));
    }

private:
    UiContext *_context;
    QString _icon;
};

} // namespace

EmptyState::EmptyState(UiContext *context, QString icon, QString title, std::optional<QString> message,
                       std::optional<QString> actionLabel, std::function<void()> onAction, QWidget *parent)
    : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 40, 32, 40);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addWidget(new EmptyBadge(context, std::move(icon), this), 0, Qt::AlignHCenter);
    layout->addSpacing(18);

    auto *titleView = new TextView(context, TextRole::TitleLarge, title, this);
    titleView->setAlignment(Qt::AlignHCenter);
    layout->addWidget(titleView);

    if (message) {
        layout->addSpacing(8);
        auto *messageView = new TextView(context, TextRole::BodyMedium, *message, this);
        messageView->setColor(context->theme().colors().muted);
        messageView->setAlignment(Qt::AlignHCenter);
        layout->addWidget(messageView);
        // The muted colour is the theme's: follow a switch between light and dark.
        connect(context, &UiContext::changed, messageView,
                [context, messageView] { messageView->setColor(context->theme().colors().muted); });
    }
    if (actionLabel) {
        layout->addSpacing(22);
        _button = new AccentButton(context, *actionLabel, std::move(onAction), this);
        layout->addWidget(_button, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
}

} // namespace quorvane::ui
