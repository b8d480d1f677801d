/*
 * Keeps one looping track under the voice, picked by title words or category. playFor() has to
 * wait while a track loads, so it takes a number from _serial and afterwards starts the music only
 * if that number is still current; pause() and stop() raise it too. Exceptions from the player are
 * swallowed, and _playing tells the outcome.
 */
#include "core/state/radio_music_controller.h"

#include <QPointer>

namespace quorvane {

namespace {

bool titleHasAny(const QString &title, std::initializer_list<const char16_t *> words) {
    for (const char16_t *word : words) {
        if (title.contains(QString::fromUtf16(word), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

} // namespace

RadioMusicController::RadioMusicController(PlayerFactory newPlayer, QObject *parent)
    : QObject(parent), _newPlayer(std::move(newPlayer)) {}

RadioMusicController::~RadioMusicController() = default;

QString RadioMusicController::assetFor(const NewsArticle &story, AppLanguage language) {
    const QString title = story.textFor(language).title();
    // Sports words are tried first, so a title holding both "final" and "market" gets the
    // energetic track. Matching is by substring: "Semifinals" counts as "final".
    if (titleHasAny(title, {u"冠军", u"夺冠", u"比赛", u"决赛", u"联赛", u"champion", u"final", u"match", u"league"})) {
        return energeticTrack;
    }
    if (titleHasAny(title, {u"股市", u"金融", u"芯片", u"科技", u"AI", u"人工智能", u"发布会", u"stock", u"market", u"chip",
                            u"tech"})) {
        return focusedTrack;
    }
    switch (story.category().value()) {
    case NewsCategory::World:
    case NewsCategory::China:
        return worldTrack;
    case NewsCategory::Business:
    case NewsCategory::Tech:
        return focusedTrack;
    case NewsCategory::Sports:
        return energeticTrack;
    default:
        return calmTrack;
    }
}

// The story is taken by value, since a coroutine can outlive the caller's object and a reference
// could dangle during the wait.
QCoro::Task<> RadioMusicController::playFor(NewsArticle story, AppLanguage language) {
    if (!_enabled) {
        co_return;
    }
    const QString choice = assetFor(story, language);
    // _track alone is not enough: after pause() or a failed load it is still set though nothing
    // sounds, and the track must then be loaded again.
    if (_track == choice && _playing) {
        co_return;
    }
    _track = choice;
    const quint64 serial = ++_serial;
    QPointer<RadioMusicController> guard(this);
    bool started = false;
    try {
        if (!_player) {
            _player = _newPlayer ? _newPlayer() : nullptr;
            if (!_player) {
                throw platform::AudioPlayerException(QStringLiteral("no audio player is available"));
            }
        }
        _player->setReleaseMode(platform::AudioPlayer::ReleaseMode::Loop);
        _player->setVolume(speakingVolume);
        co_await _player->setSourceFile(assetRoot + choice);
        if (!guard || serial != _serial) {
            co_return; // superseded while loading: the newer command owns the music
        }
        _player->resume();
        started = true;
    } catch (const std::exception &) {
        // Reported by nobody: the radio reads on without music.
    }
    // The catch also leads here, and a superseded load that failed must not clear the _playing of
    // a newer one.
    if (!guard || serial != _serial) {
        co_return;
    }
    _playing = started;
    _notify();
}

QCoro::Task<> RadioMusicController::duck(bool speaking) {
    if (_player) {
        try {
            _player->setVolume(speaking ? speakingVolume : musicVolume);
        } catch (const std::exception &) {
        }
    }
    co_return;
}

QCoro::Task<> RadioMusicController::pause() {
    // Keeps a track that is still loading from starting after the pause; _track stays, so resume()
    // can go on with it.
    ++_serial;
    if (_player) {
        try {
            _player->pause();
        } catch (const std::exception &) {
        }
    }
    _playing = false;
    _notify();
    co_return;
}

QCoro::Task<> RadioMusicController::resume() {
    if (!_enabled || !_track || !_player) {
        co_return;
    }
    try {
        _player->resume();
    } catch (const std::exception &) {
        co_return; // as it was, without a word
    }
    _playing = true;
    _notify();
}

QCoro::Task<> RadioMusicController::stop() {
    ++_serial;
    if (_player) {
        try {
            _player->stop();
        } catch (const std::exception &) {
        }
    }
    _playing = false;
    // With no track set, resume() does nothing until playFor() chooses one.
    _track.reset();
    _notify();
    co_return;
}

QCoro::Task<> RadioMusicController::setEnabled(bool value) {
    // While disabled, playFor() returns before it touches _track, so enabling again resumes the
    // track from before.
    _enabled = value;
    QPointer<RadioMusicController> guard(this);
    if (!value) {
        co_await pause();
    } else if (_track) {
        co_await resume();
    }
    if (guard) {
        _notify();
    }
}

} // namespace quorvane
