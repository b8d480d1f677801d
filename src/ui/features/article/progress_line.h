#pragma once

#include <QWidget>

namespace quorvane::ui {

class UiContext;

// The thin reading-progress bar under the toolbar: 2.5 px of accent on a transparent track, filled from
// the start edge.
class ProgressLine : public QWidget {
    Q_OBJECT
public:
    explicit ProgressLine(UiContext *context, QWidget *parent = nullptr);

    void setValue(double value); // 0..1
    double value() const { return _value; }

    QSize sizeHint() const override { return {100, 3}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    double _value = 0;
};

} // namespace quorvane::ui
