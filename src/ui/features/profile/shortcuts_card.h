#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace quorvane::ui {

class UiContext;

// The desktop's keyboard shortcuts, for reading only (the shell handles the keys): five rows of an
// action at the start and its keys in a key cap at the end. English in every interface language.
class ShortcutsCard : public QWidget {
    Q_OBJECT
public:
    struct Shortcut {
        QString keys;
        QString action;
    };
    static const QList<Shortcut> &shortcuts();

    explicit ShortcutsCard(UiContext *context, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
};

} // namespace quorvane::ui
