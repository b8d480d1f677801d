#pragma once

#include "core/models/app_language.h"
#include "core/models/news.h"
#include "platform/audio_player.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace quorvane {

// The radio's background music: one looping track at a time, chosen from the story being read, on a
// player of its own (made on first use and kept). It is quiet, and quieter still while a voice speaks.
// Music never reports a failure: a track that cannot play leaves `playing` false.
class RadioMusicController final : public QObject {
    Q_OBJECT

public:
    using PlayerFactory = std::function<std::unique_ptr<platform::AudioPlayer>()>;

    static constexpr double speakingVolume = 0.035;
    static constexpr double musicVolume = 0.09;

    // Asset paths of the four tracks; the player finds them under assetRoot (compiled-in resources).
    static inline const QString energeticTrack = QStringLiteral("audio/radio/energy.wav");
    static inline const QString focusedTrack = QStringLiteral("audio/radio/focus.wav");
    static inline const QString worldTrack = QStringLiteral("audio/radio/world.wav");
    static inline const QString calmTrack = QStringLiteral("audio/radio/calm.wav");
    static inline const QString assetRoot = QStringLiteral(":/assets/");

    explicit RadioMusicController(PlayerFactory newPlayer, QObject *parent = nullptr);
    ~RadioMusicController() override;

    bool enabled() const { return _enabled; }
    bool playing() const { return _playing; }
    const std::optional<QString> &track() const { return _track; }

    // The track for a story: sports words, then business and technology words in its title (in the
    // given language, any case, anywhere in the title), else its category.
    static QString assetFor(const NewsArticle &story, AppLanguage language);

    // Plays the story's track in a loop; a track already playing goes on undisturbed.
    QCoro::Task<> playFor(NewsArticle story, AppLanguage language);
    // Lowers the music under speech, or brings it back up.
    QCoro::Task<> duck(bool speaking);
    QCoro::Task<> pause();
    QCoro::Task<> resume();
    QCoro::Task<> stop();
    QCoro::Task<> setEnabled(bool value);

signals:
    void changed();

private:
    void _notify() { emit changed(); }

    PlayerFactory _newPlayer;
    std::unique_ptr<platform::AudioPlayer> _player;
    bool _enabled = true;
    bool _playing = false;
    std::optional<QString> _track;
    // Grows with every command that supersedes a track still loading (a newer track, pause, stop), so
    // the older load neither starts the music nor reports over the newer state.
    quint64 _serial = 0;
};

} // namespace quorvane
