#pragma once

#include "ui/widgets/blocks/tap_target.h"

#include <QColor>
#include <QString>
#include <QVariantAnimation>

namespace quorvane::ui {

// The wide action button of the account sheets: a filled rounded bar with a white label (and, when
// asked, a forward arrow after it). While busy it is disabled and shows a small spinner in place of the
// label.
class AuthSubmitButton : public TapTarget {
    Q_OBJECT
public:
    AuthSubmitButton(UiContext *context, QString label, QColor fill, bool arrow, std::function<void()> onPress,
                     QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const { return _label; }
    void setBusy(bool busy);
    bool isBusy() const { return _busy; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    QColor _fill;
    bool _arrow;
    bool _busy = false;
    QVariantAnimation _turn; // the spinner's angle while busy
};

} // namespace quorvane::ui
