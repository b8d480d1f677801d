#include "ui/widgets/thin_scroll_bar.h"

#include "ui/ui_context.h"

#include <QScrollBar>

namespace quorvane::ui {

namespace {

QString rgba(QColor color, qreal alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}

void restyle(QScrollBar *bar, const UiContext &context) {
    const QColor muted = context.theme().colors().muted;
    const bool horizontal = bar->orientation() == Qt::Horizontal;
    const QString side = horizontal ? QStringLiteral("height") : QStringLiteral("width");
    const QString length = horizontal ? QStringLiteral("min-width") : QStringLiteral("min-height");
    bar->setStyleSheet(QStringLiteral(
        "QScrollBar { background: transparent; %1: 10px; margin: 0; }"
        "QScrollBar::handle { background: %3; border-radius: 3px; %2: 36px; margin: 2px; }"
        "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %4; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
                           .arg(side, length, rgba(muted, 0.35), rgba(muted, 0.6)));
}

} // namespace

void useThinScrollBar(QScrollBar *bar, UiContext *context) {
    restyle(bar, *context);
    QObject::connect(context, &UiContext::changed, bar, [bar, context] { restyle(bar, *context); });
}

} // namespace quorvane::ui
