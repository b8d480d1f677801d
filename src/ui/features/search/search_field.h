#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;

namespace quorvane::ui {

class TapTarget;
class UiContext;

// The search box of the search screen: one line of semi-bold text in a rounded, filled box with a
// magnifier at its start and, while it holds any text, a clear button at its end. It reports what the
// reader does; it changes no state itself.
class SearchField : public QWidget {
    Q_OBJECT
public:
    explicit SearchField(UiContext *context, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return _edit; }
    QString text() const;
    // Sets the text and puts the caret at its end; reports no edit.
    void setText(const QString &text);
    void setHint(const QString &hint);
    // The clear button (hidden while the field is empty).
    QWidget *clearButton() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The reader changed the text (typing, pasting, deleting): the whole text as it now stands.
    void edited(const QString &text);
    // The reader pressed Enter.
    void submitted(const QString &text);
    // The reader pressed the clear button; the field is already empty.
    void cleared();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();
    void alignToDirection();

    UiContext *_context;
    QLineEdit *_edit;
    TapTarget *_clear;
};

} // namespace quorvane::ui
