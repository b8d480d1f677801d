#include "ui/features/home/thin_scroll_bar.h"

#include "ui/ui_context.h"

#include <QScrollBar>

namespace quorvane::ui::home {

namespace {

constexpr int kThickness = 8;

QString rgba(const QColor &color, qreal alpha) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}

void applyLook(QScrollBar *bar, const UiContext &context) {
    const QColor ink = context.theme().colors().muted;
    const QString sheet = QStringLiteral(
        "QScrollBar { background: transparent; border: none; margin: 2px; }"
        "QScrollBar:vertical { width: %1px; } QScrollBar:horizontal { height: %1px; }"
        "QScrollBar::handle { background: %2; border-radius: %3px; }"
        "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %4; }"
        "QScrollBar::handle:vertical { min-height: 36px; } QScrollBar::handle:horizontal { min-width: 36px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
                              .arg(kThickness)
                              .arg(rgba(ink, 0.35))
                              .arg((kThickness - 4) / 2)
                              .arg(rgba(ink, 0.6));
    bar->setStyleSheet(sheet);
}

} // namespace

void useThinScrollBar(QScrollBar *bar, UiContext *context) {
    applyLook(bar, *context);
    QObject::connect(context, &UiContext::changed, bar, [bar, context] { applyLook(bar, *context); });
}

} // namespace quorvane::ui::home
