/*
 * Runs a playlist of stories as an endless programme: a story goes to the shared reader and its
 * matching music is started beside it. start() takes the playlist, waits for the first track and
 * then hands over the first story; from there the reader's onComplete callback leads to next(),
 * which wraps around at the end. _run numbers the starts and stops, so a start() that goes on
 * after its wait can tell that it has been overtaken.
 */
#include "core/state/online_radio_controller.h"

#include "core/async/detach.h"
#include "core/state/read_aloud_controller.h"

#include <QPointer>

namespace quorvane {

OnlineRadioController::OnlineRadioController(PlaylistSource articles, LanguageSource language,
                                             ReadAloudController &readAloud,
                                             RadioMusicController::PlayerFactory newMusicPlayer, QObject *parent)
    : QObject(parent), _articles(std::move(articles)), _language(std::move(language)), _readAloud(readAloud),
      _music(std::move(newMusicPlayer)) {
    connect(&_readAloud, &ReadAloudController::changed, this, &OnlineRadioController::_onSpeechState);
}

OnlineRadioController::~OnlineRadioController() {
    if (_active) {
        _readAloud.onComplete = nullptr; // it calls back into this radio
    }
}

std::optional<NewsArticle> OnlineRadioController::current() const {
    if (_index < 0 || _index >= _playlist.size()) {
        return std::nullopt;
    }
    return _playlist.at(_index);
}

void OnlineRadioController::_onSpeechState() {
    // Between two chunks, and from one story to the next, the reader is preparing: the music stays low
    // through the whole programme and rises only when reading pauses or fails.
    const bool speaking = _readAloud.playing() || _readAloud.preparing();
    // The reader reports far more than speech starting or ending, such as the playback position,
    // so the volume is touched only when this value flips.
    if (speaking != _speaking) {
        _speaking = speaking;
        detach(_music.duck(speaking), QStringLiteral("Setting the music's volume"));
    }
}

QCoro::Task<> OnlineRadioController::start() {
    const quint64 run = ++_run;
    const QList<NewsArticle> stories = _articles ? _articles() : QList<NewsArticle>();
    if (stories.isEmpty()) {
        _active = false;
        _playlist.clear();
        _notify();
        co_return;
    }
    _playlist = stories;
    _index = 0;
    _active = true;
    _readAloud.onComplete = [this] { _onComplete(); };
    _notify(); // the radio shows as running while its music loads

    QPointer<OnlineRadioController> guard(this);
    const NewsArticle first = _playlist.at(_index);
    co_await _music.playFor(first, _language());
    if (!guard || run != _run) {
        co_return; // stopped or started again meanwhile
    }
    // next() or previous() may have moved _index during the wait without changing _run, so the
    // story is looked up again; if the reader already has it, load() only calls play(), which does
    // nothing while that story is being read.
    _readAloud.load(_playlist.at(_index), _language(), true);
    _notify();
}

void OnlineRadioController::_moveTo(int index) {
    _index = index;
    const NewsArticle story = _playlist.at(_index);
    const AppLanguage language = _language();
    // Speech does not wait for the music: both start on their own.
    detach(_music.playFor(story, language), QStringLiteral("Playing the radio's music"));
    _readAloud.load(story, language, true);
    _notify();
}

void OnlineRadioController::next() {
    if (!_active || _playlist.isEmpty()) {
        return;
    }
    // With three stories, index 2 gives (2 + 1) % 3 = 0. A single story that has ended comes back
    // to itself, and play() rewinds it because its progress stands at 1.
    _moveTo((_index + 1) % length());
}

void OnlineRadioController::previous() {
    if (!_active || _playlist.isEmpty()) {
        return;
    }
    // Adding the length first keeps the operand from going negative, as % would then yield -1:
    // from index 0 of three, (0 + 3 - 1) % 3 = 2.
    _moveTo((_index + length() - 1) % length());
}

void OnlineRadioController::_onComplete() {
    if (_active) {
        next();
    }
}

QCoro::Task<> OnlineRadioController::toggle() {
    QPointer<OnlineRadioController> guard(this);
    if (!_active) {
        co_await start();
        co_return;
    }
    if (_readAloud.playing()) {
        _readAloud.pause();
        co_await _music.pause();
    } else {
        co_await _music.resume();
        if (!guard) {
            co_return;
        }
        co_await _readAloud.play();
    }
    if (guard) {
        _notify();
    }
}

QCoro::Task<> OnlineRadioController::retry() {
    if (!_active) {
        co_await start();
        co_return;
    }
    if (const std::optional<NewsArticle> story = current()) {
        const AppLanguage language = _language();
        detach(_music.playFor(*story, language), QStringLiteral("Playing the radio's music"));
        _readAloud.load(*story, language, true); // the story already loaded is only played again
        _notify();
    }
}

void OnlineRadioController::stop() {
    // A start() still waiting for its track sees the new number and gives up instead of loading a
    // story after the stop.
    ++_run;
    _active = false;
    _index = 0;
    _playlist.clear();
    _readAloud.onComplete = nullptr;
    _readAloud.stop();
    detach(_music.stop(), QStringLiteral("Stopping the radio's music"));
    _notify();
}

} // namespace quorvane
