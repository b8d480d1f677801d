#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;

namespace quorvane::ui {

class TextView;
class UiContext;

// A labelled one-line text field of the my-interests form: the label above a rounded, filled box that
// holds the line edit with its hint. The border shows the focus.
class InterestTextField : public QWidget {
    Q_OBJECT
public:
    explicit InterestTextField(UiContext *context, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return _edit; }
    QString text() const;
    void setLabel(const QString &label);
    void setHint(const QString &hint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();
    void alignToDirection();

    UiContext *_context;
    TextView *_label;
    QWidget *_box;
    QLineEdit *_edit;
};

} // namespace quorvane::ui
