#pragma once

#include <QString>

class QWidget;

namespace quorvane::ui {

// A tooltip that shows `text` as it is. Qt shows a tooltip that looks like markup as rich text (an
// <img src="file:…"> in a story title would load a local file); such a text is escaped first, other
// texts are set unchanged.
QString plainToolTip(const QString &text);
void setPlainToolTip(QWidget *widget, const QString &text);

} // namespace quorvane::ui
