#pragma once

#include "core/models/news.h"
#include "ui/screen_services.h"
#include "ui/widgets/blocks/tap_target.h"

#include <functional>

namespace quorvane::ui {

class Icon;
class LineLabel;
class NewsImage;
class ProgressSpinner;
class RoundPlayButton;
class SoftIconButton;
class SpeedPill;
class StatusLine;
class ThinProgress;

// What the read-aloud bar and the full player do beyond the controller: open the read-aloud settings,
// and the previous or next story (absent when there is none).
struct ReadAloudActions {
    std::function<void()> configure;
    std::function<void()> previous;
    std::function<void()> next;
};

// The compact read-aloud control under a story: the story's thumbnail and title over a status line,
// a settings button after a failure, the speed pill, the round play button and a thin progress line.
// It shows and drives the state's ReadAloudController, and keeps no state of its own. While it is shown
// and the controller holds another story, it loads its own one (after the current frame, without
// playing), so that it always drives the story it names. A tap elsewhere on the bar opens the full
// player.
class ReadAloudBar : public TapTarget {
    Q_OBJECT
public:
    ReadAloudBar(ScreenServices services, NewsArticle article, ReadAloudActions actions, QWidget *parent = nullptr);

    const NewsArticle &article() const { return _article; }
    void setActions(ReadAloudActions actions);
    // The status line's text and whether it is in the warning colour.
    QString statusText() const;
    bool statusIsWarning() const;
    SpeedPill *speedPill() const { return _speed; }
    RoundPlayButton *playButton() const { return _play; }
    SoftIconButton *settingsButton() const { return _settings; }
    // Opens the full player for the bar's story.
    void openPlayer();

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void bindLater();
    void bind();

    ScreenServices _services;
    NewsArticle _article;
    ReadAloudActions _actions;
    bool _bindPending = false;

    NewsImage *_thumbnail;
    LineLabel *_title;
    StatusLine *_status;
    SoftIconButton *_settings;
    SpeedPill *_speed;
    RoundPlayButton *_play;
    ThinProgress *_progress;
};

} // namespace quorvane::ui
