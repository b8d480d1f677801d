#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QHBoxLayout;

namespace quorvane::ui {

class UiContext;

// The content of a standard alert dialog for OverlayHost::showDialog: a title (optionally led by an
// icon in the accent colour), a body widget, and a row of action buttons at the end. The dialog's box
// itself is painted by the overlay.
class AlertDialog : public QWidget {
    Q_OBJECT
public:
    // `body` and every action become children of the dialog. `titleIcon` may be empty.
    AlertDialog(UiContext *context, QString titleIcon, QString title, QWidget *body, QList<QWidget *> actions,
                QWidget *parent = nullptr);

    QString title() const { return _title; }
    QWidget *body() const { return _body; }

private:
    QString _title;
    QWidget *_body;
};

} // namespace quorvane::ui
