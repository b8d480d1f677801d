#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace quorvane::ui {

class LineLabel;
class TapTarget;
class UiContext;

// One followed channel or tag on the my-interests page: a rounded chip with its label and, when the
// reader may change it, a small cross at its end that runs `onDelete`.
class InterestChip : public QWidget {
    Q_OBJECT
public:
    InterestChip(UiContext *context, QString label, std::function<void()> onDelete, QWidget *parent = nullptr);

    QString label() const;
    // The cross, or null on a chip that cannot be deleted.
    TapTarget *deleteButton() const { return _delete; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    LineLabel *_label;
    TapTarget *_delete = nullptr;
};

} // namespace quorvane::ui
