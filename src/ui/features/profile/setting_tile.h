#pragma once

#include "ui/widgets/blocks/tap_target.h"

#include <QColor>
#include <QString>

#include <functional>

namespace quorvane::ui {

class Icon;
class LineLabel;
class OnboardingSwitch;

// One row of a settings card: a 32-square box tinted with the accent at 10 % holding the icon in the
// accent, the title, the value in muted text when there is one, and at the end the switch when the row
// has one, else a chevron when it has an action, else nothing. A row with an action is tapped as a whole.
class SettingTile : public TapTarget {
    Q_OBJECT
public:
    SettingTile(UiContext *context, const QString &icon, QColor accent, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    // An empty value shows none.
    void setValue(const QString &value);
    QString value() const;
    // The tap action (none: the row is inert).
    void setAction(std::function<void()> action);
    // Gives the row a switch; `onToggle` receives the new value when the reader turns it.
    void setSwitch(std::function<void(bool)> onToggle);
    void setChecked(bool checked);
    OnboardingSwitch *toggle() const { return _switch; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LineLabel *_title;
    LineLabel *_value;
    QString _valueText;
    Icon *_chevron;
    OnboardingSwitch *_switch = nullptr;
};

// A rounded card of settings rows on the surface colour with a thin border; neighbouring shown rows are
// parted by a thin line that starts past the icon box.
class SettingsCard : public QWidget {
    Q_OBJECT
public:
    explicit SettingsCard(UiContext *context, QWidget *parent = nullptr);
    void addRow(QWidget *row);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    QList<QWidget *> _rows;
};

// The small label over a card: its text in upper case, bold and letter-spaced.
class SectionLabel : public QWidget {
    Q_OBJECT
public:
    SectionLabel(UiContext *context, QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const { return _text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont font() const;
    UiContext *_context;
    QString _text;
};

} // namespace quorvane::ui
