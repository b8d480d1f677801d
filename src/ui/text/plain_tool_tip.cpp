#include "ui/text/plain_tool_tip.h"

#include <QTextDocument>
#include <QWidget>

namespace quorvane::ui {

QString plainToolTip(const QString &text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

void setPlainToolTip(QWidget *widget, const QString &text) { widget->setToolTip(plainToolTip(text)); }

} // namespace quorvane::ui
