#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace quorvane::ui {

class UiContext;

// The password-strength meter under the password of a new account: four bars that take the level's
// colour up to the level, then the level's word. It only informs; nothing consults it.
class PasswordStrengthMeter : public QWidget {
    Q_OBJECT
public:
    explicit PasswordStrengthMeter(UiContext *context, QWidget *parent = nullptr);

    // Follows `password` (the level is computed here; the text is not kept).
    void setPassword(const QString &password);
    int level() const { return _level; }
    // "Weak", "Fair", "Good", "Strong", or empty for level 0.
    QString label() const;
    // The colour of bar `index` (1 to 4) at the current level.
    QColor barColor(int index) const;
    QColor labelColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    int _level = 0;
};

} // namespace quorvane::ui
