#pragma once

#include "core/models/app_language.h"
#include "core/models/news.h"
#include "core/state/radio_music_controller.h"

#include <QList>
#include <QObject>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace quorvane {

class ReadAloudController;

// The online radio: reads a programme of stories one after another through the shared read-aloud
// controller, over background music that drops while a voice speaks. The programme is taken once, when
// it starts, from the playlist source (today's ranked stories); after the last story comes the first.
// Paused and failed readings keep the radio running; only stop() (or a start without stories) ends it.
class OnlineRadioController final : public QObject {
    Q_OBJECT

public:
    using PlaylistSource = std::function<QList<NewsArticle>()>;
    using LanguageSource = std::function<AppLanguage()>;

    OnlineRadioController(PlaylistSource articles, LanguageSource language, ReadAloudController &readAloud,
                          RadioMusicController::PlayerFactory newMusicPlayer, QObject *parent = nullptr);
    ~OnlineRadioController() override;

    ReadAloudController &readAloud() { return _readAloud; }
    RadioMusicController &music() { return _music; }
    const RadioMusicController &music() const { return _music; }

    bool active() const { return _active; }
    const QList<NewsArticle> &playlist() const { return _playlist; }
    int index() const { return _index; }
    int length() const { return int(_playlist.size()); }
    // The story at index; none outside the programme.
    std::optional<NewsArticle> current() const;

    // Starts the programme from its first story.
    QCoro::Task<> start();
    void next();
    void previous();
    // Pauses or resumes; starts the programme when it is not running.
    QCoro::Task<> toggle();
    // Reads the current story again; starts the programme when it is not running.
    QCoro::Task<> retry();
    void stop();

    // The read-aloud controller's completion callback while the radio runs.
    void _onComplete();

signals:
    void changed();

private:
    void _notify() { emit changed(); }
    void _onSpeechState();
    void _moveTo(int index);

    PlaylistSource _articles;
    LanguageSource _language;
    ReadAloudController &_readAloud;
    RadioMusicController _music;
    bool _speaking = false;
    QList<NewsArticle> _playlist;
    int _index = 0;
    bool _active = false;
    // Grows with every start and stop: a start still waiting for its music gives way to a later one.
    quint64 _run = 0;
};

} // namespace quorvane
