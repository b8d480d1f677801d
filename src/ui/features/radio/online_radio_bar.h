#pragma once

#include "core/models/app_language.h"
#include "ui/screen_services.h"

#include <QPointer>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;

namespace quorvane::ui {

class RadioBadge;
class RadioControl;
class RadioStartButton;
class ThemedText;

// The online radio card at the top of the home screens: a blue gradient card with the radio symbol, the
// story being read (or the radio's name) after an "AI" tag, a status line (position, playing or paused,
// the music mode; or the speech error) and the radio's controls, or a start button while the radio is
// off. It keeps nothing of its own and follows the radio, its music and the read-aloud controller at once.
// Below 520 px the controls move under the text.
class OnlineRadioBar : public QWidget {
    Q_OBJECT
public:
    explicit OnlineRadioBar(ScreenServices services, QWidget *parent = nullptr);

    // The music's mode line, literal by interface language.
    static QString modeText(bool musicOn, AppLanguage language);

    // What the card shows.
    QString title() const;
    QString status() const;
    RadioStartButton *startButton() const { return _start; }
    // The controls in their order (retry, music, previous, play/pause, next, stop); hidden ones included.
    QList<RadioControl *> controls() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void placeControls();

    ScreenServices _services;
    QGridLayout *_grid = nullptr;
    RadioBadge *_symbol = nullptr;
    ThemedText *_title = nullptr;
    ThemedText *_status = nullptr;
    QWidget *_text = nullptr;
    QWidget *_controlRow = nullptr;
    RadioControl *_retry = nullptr;
    RadioControl *_music = nullptr;
    RadioControl *_previous = nullptr;
    RadioControl *_playPause = nullptr;
    RadioControl *_next = nullptr;
    RadioControl *_stop = nullptr;
    RadioStartButton *_start = nullptr;
    bool _narrow = false;
};

} // namespace quorvane::ui
