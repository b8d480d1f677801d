#pragma once

#include "core/models/news.h"
#include "ui/screen_services.h"
#include "ui/widgets/read_aloud/read_aloud_bar.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

namespace quorvane::ui {

class ChoiceChip;
class LineLabel;
class PlayerControl;
class RoundPlayButton;
class TextView;
class TrackSlider;
class Waveform;

// The full read-aloud player, shown in a bottom sheet: the story's picture, title and numbers, the voice
// with a link to the settings, an error box after a failure, a waveform, a position slider with the
// elapsed and total times, skip, previous and next controls around a large play button, and the speed
// chips. Everything shown comes from the controller, except the story, voice and dialect, taken when
// the sheet opens. Closing it leaves reading as it is.
class ReadAloudPlayerSheet : public QWidget {
    Q_OBJECT
public:
    static inline const QList<double> speeds{0.75, 1.0, 1.25, 1.5, 2.0};

    ReadAloudPlayerSheet(ScreenServices services, NewsArticle article, ReadAloudActions actions,
                         QWidget *parent = nullptr);

    QWidget *errorBox() const { return _errorBox; }
    QString errorText() const;
    QWidget *preparingRow() const { return _preparingRow; }
    Waveform *waveform() const { return _waveform; }
    TrackSlider *slider() const { return _slider; }
    RoundPlayButton *playButton() const { return _play; }
    PlayerControl *back10() const { return _back; }
    PlayerControl *forward10() const { return _forward; }
    PlayerControl *previousControl() const { return _previous; }
    PlayerControl *nextControl() const { return _next; }
    const QList<ChoiceChip *> &speedChips() const { return _chips; }

private:
    void refresh();

    ScreenServices _services;
    NewsArticle _article;
    ReadAloudActions _actions;

    QWidget *_errorBox;
    TextView *_errorText;
    QWidget *_preparingRow;
    Waveform *_waveform;
    TrackSlider *_slider;
    LineLabel *_elapsed;
    LineLabel *_total;
    PlayerControl *_back;
    PlayerControl *_previous;
    RoundPlayButton *_play;
    PlayerControl *_next;
    PlayerControl *_forward;
    QList<ChoiceChip *> _chips;
};

// Opens the full player over the window of `from` for `article`; returns when the sheet closes.
QCoro::Task<> showReadAloudPlayer(ScreenServices services, QPointer<QWidget> from, NewsArticle article,
                                  ReadAloudActions actions);

} // namespace quorvane::ui
