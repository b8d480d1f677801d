#pragma once

#include "ui/widgets/blocks/tap_target.h"

#include <QList>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace quorvane::ui {

class ProgressSpinner;
class UiContext;

// The small pieces the read-aloud bar and the full player are made of.

// The current speed in a rounded accent pill ("1.25x"); a tap runs the callback.
class SpeedPill : public TapTarget {
    Q_OBJECT
public:
    SpeedPill(UiContext *context, std::function<void()> onTap, QWidget *parent = nullptr);
    void setSpeed(double speed);
    QString label() const { return _label; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
};

// The round accent play button: a white spinner that does not react while preparing, otherwise a pause
// symbol while playing and a play symbol when not.
class RoundPlayButton : public TapTarget {
    Q_OBJECT
public:
    RoundPlayButton(UiContext *context, int diameter, std::function<void()> onTap, QWidget *parent = nullptr);
    void setState(bool playing, bool preparing);
    bool playing() const { return _playing; }
    bool preparing() const { return _preparing; }
    QSize sizeHint() const override { return {_diameter, _diameter}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int _diameter;
    std::function<void()> _onTap;
    bool _playing = false;
    bool _preparing = false;
    ProgressSpinner *_spinner;
};

// One of the full player's small controls: an icon button of at least 46 × 46 pixels, disabled and drawn
// at 40 % opacity without a callback.
class PlayerControl : public TapTarget {
    Q_OBJECT
public:
    PlayerControl(UiContext *context, QString icon, QString tooltip, QWidget *parent = nullptr);
    void setAction(std::function<void()> onTap);
    QSize sizeHint() const override { return {46, 46}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
};

// A choice chip: a rounded label, filled in the accent colour when selected; a tap runs the callback.
class ChoiceChip : public TapTarget {
    Q_OBJECT
public:
    ChoiceChip(UiContext *context, QString label, std::function<void()> onTap, QWidget *parent = nullptr);
    void setSelected(bool selected);
    bool selected() const { return _selected; }
    QString label() const { return _label; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    bool _selected = false;
};

// The full player's waveform: 52 bars of fixed heights, the played ones in the accent colour (5 % taller
// while playing), the rest in a quiet grey; changes ease out over 380 ms.
class Waveform : public QWidget {
    Q_OBJECT
public:
    explicit Waveform(UiContext *context, QWidget *parent = nullptr);
    void setState(double progress, bool playing);
    int playedBars() const { return _played; }
    QSize sizeHint() const override { return {320, 66}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Per bar: its height and how far it is coloured as played (0..1).
    struct Bars {
        QList<double> heights;
        QList<double> played;
    };
    Bars target() const;
    Bars shown() const;

    UiContext *_context;
    double _progress = 0;
    bool _playing = false;
    int _played = 1;
    Bars _from;
    Bars _to;
    QVariantAnimation _ease;
};

} // namespace quorvane::ui
