#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace quorvane::ui {

class Icon;
class LineLabel;
class UiContext;

// One text field of the account sheets: a filled, rounded box with a leading icon, the field's label in
// small type above one line of input and, for secrets, an eye button at the end that shows or hides the
// text. What the reader types is plain text; nothing here logs or keeps it elsewhere.
class AuthField : public QWidget {
    Q_OBJECT
public:
    AuthField(UiContext *context, QString label, QString icon, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return _edit; }
    QString text() const;
    void setText(const QString &text);
    QString label() const { return _label; }

    // A secret: the text is hidden until shown; the eye button runs `onEye` (which decides and calls
    // setTextShown).
    void makeSecret(std::function<void()> onEye);
    void setTextShown(bool shown);
    bool isTextShown() const;
    QWidget *eyeButton() const { return _eye; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Enter was pressed in the field.
    void submitted();
    // The text changed, by the reader or by the program.
    void textChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();
    void alignToDirection();

    UiContext *_context;
    QString _label;
    Icon *_icon;
    LineLabel *_caption;
    QLineEdit *_edit;
    QWidget *_eye = nullptr;
};

} // namespace quorvane::ui
