#pragma once

#include "core/models/tts_catalog.h"
#include "ui/widgets/blocks/tap_target.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace quorvane::ui {

class Icon;
class LineLabel;
class ProgressSpinner;
class UiContext;

// The pieces of the read-aloud settings sheet.

// A rounded box tinted in one colour, with a faint border of it.
class TintedPanel : public QWidget {
    Q_OBJECT
public:
    TintedPanel(QColor color, qreal radius, QWidget *parent = nullptr);
    void setColor(QColor color);
    QColor color() const { return _color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _color;
    qreal _radius;
};

// One voice: a speaking-person symbol for a male voice and a sound wave otherwise, the label, a
// "multilingual" badge for a voice that is not official, and a radio mark; the selected tile is drawn in
// the accent colour.
class VoiceTile : public TapTarget {
    Q_OBJECT
public:
    VoiceTile(UiContext *context, const TtsVoice &voice, const QString &multilingualText, bool selected,
              std::function<void()> onTap, QWidget *parent = nullptr);
    const TtsVoice &voice() const { return _voice; }
    bool selected() const { return _selected; }
    bool hasBadge() const { return _badge != nullptr; }
    QString iconName() const;

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    TtsVoice _voice;
    bool _selected;
    Icon *_icon;
    QWidget *_badge = nullptr;
};

// The outlined test button: a play symbol and its label, or a small spinner and the "synthesizing"
// label, inert, while a test runs.
class TestButton : public TapTarget {
    Q_OBJECT
public:
    TestButton(UiContext *context, std::function<void()> onTap, QWidget *parent = nullptr);
    void setState(const QString &label, bool busy);
    QString label() const { return _label; }
    bool busy() const { return _busy; }
    QSize sizeHint() const override { return {150, 44}; }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::function<void()> _onTap;
    QString _label;
    bool _busy = false;
    ProgressSpinner *_spinner;
};

// The filled done button: a check symbol and its label.
class DoneButton : public TapTarget {
    Q_OBJECT
public:
    DoneButton(UiContext *context, QString label, std::function<void()> onTap, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {150, 44}; }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
};

} // namespace quorvane::ui
