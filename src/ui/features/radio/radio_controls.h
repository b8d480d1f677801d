#pragma once

#include "ui/widgets/blocks/tap_target.h"

#include <QString>

namespace quorvane::ui {

// A compact round control of the radio card: a white symbol on the card's blue, with a faint white
// wash on hover and press.
class RadioControl : public TapTarget {
    Q_OBJECT
public:
    RadioControl(UiContext *context, QString icon, qreal size, std::function<void()> onTap, QWidget *parent = nullptr);

    void setIcon(const QString &icon);
    const QString &icon() const { return _icon; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    qreal _size;
};

// The card's start button: a small white pill with a deep blue label.
class RadioStartButton : public TapTarget {
    Q_OBJECT
public:
    RadioStartButton(UiContext *context, std::function<void()> onTap, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    const QString &label() const { return _label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    QString _label;
};

// The round radio symbol at the card's start, and the small "AI" tag before its title.
class RadioBadge : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Symbol, AiTag };
    RadioBadge(UiContext *context, Kind kind, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    Kind _kind;
};

} // namespace quorvane::ui
