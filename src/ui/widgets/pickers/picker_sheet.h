#pragma once

#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace quorvane::ui {

class UiContext;

// The common frame of the choosers' bottom sheets: the title in the small headline style (21 px), an
// optional line of small text under it, and the chooser's own content below. The sheet's box, rounded
// top corners and grab handle are the overlay's (OverlayHost::SheetOptions).
class PickerSheet : public QWidget {
    Q_OBJECT
public:
    PickerSheet(UiContext *context, const QString &title, const QString &subtitle = {}, QWidget *parent = nullptr);

    // Adds the content under the title; `stretch` as QBoxLayout's.
    void addContent(QWidget *content, int stretch = 0);

private:
    QVBoxLayout *_column;
};

} // namespace quorvane::ui
