#pragma once

#include "ui/widgets/blocks/tap_target.h"

#include <QString>
#include <QWidget>

namespace quorvane::ui {

class SoftIconButton;

// The top bar's search box: a rounded box up to 460 px wide holding a magnifier, the hint on one line
// and, in wide windows, a "Ctrl K" key cap. It is no text field: a tap anywhere on it runs the callback.
class SearchBox : public TapTarget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 460;
    static constexpr int kHeight = 44;

    SearchBox(UiContext *context, std::function<void()> onTap, QWidget *parent = nullptr);

    void setHint(const QString &hint);
    void setShowKeyCap(bool show);
    bool showsKeyCap() const { return _keyCap; }

    QSize sizeHint() const override { return {kMaxWidth, kHeight}; }
    QSize minimumSizeHint() const override { return {120, kHeight}; }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString _hint;
    bool _keyCap = false;
};

// The demo badge: a pill with a green dot and the demo text.
class DemoBadge : public QWidget {
    Q_OBJECT
public:
    explicit DemoBadge(UiContext *context, QWidget *parent = nullptr);
    void setText(const QString &text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    QString _text;
};

// The notifications button: a soft round bell with an orange dot on its top end corner while
// notifications are switched on.
class NotificationBell : public QWidget {
    Q_OBJECT
public:
    NotificationBell(UiContext *context, std::function<void()> onTap, QWidget *parent = nullptr);

    void setDotShown(bool shown);
    bool isDotShown() const { return _dot; }
    void setTooltip(const QString &tooltip);
    SoftIconButton *button() const { return _button; }

    QSize sizeHint() const override { return {40, 40}; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    SoftIconButton *_button;
    QWidget *_dotView;
    bool _dot = false;
};

// The round reader avatar as a button.
class AvatarButton : public TapTarget {
    Q_OBJECT
public:
    AvatarButton(UiContext *context, qreal size, std::function<void()> onTap, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    qreal _size;
};

} // namespace quorvane::ui
