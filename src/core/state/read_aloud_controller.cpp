/*
 * Reads a story aloud in chunks: the text is split, the audio of a chunk comes from the cache or
 * the synthesis service, and one player plays the chunks in turn while the following one is
 * fetched ahead. load() binds a story and play() starts or resumes it; a chunk then passes through
 * _playChunk(), _fetchChunkAudio() and _loadAudio(), and the player's completion signal brings in
 * the next through _onComplete(). _session is raised whenever a reading is replaced or dropped,
 * and code that has waited compares its number before it touches the state. Failures end in
 * _fail().
 */
#include "core/state/read_aloud_controller.h"

#include "core/async/detach.h"
#include "core/state/read_aloud_text.h"

#include <QPointer>

#include <cmath>

namespace quorvane {

namespace {

using std::chrono::milliseconds;

QString playbackFailed(const QString &why) { return QStringLiteral("音频播放失败：") + why; }

QString textOf(const std::exception &error) { return QString::fromUtf8(error.what()); }

int rounded(double value) { return int(std::round(value)); }

} // namespace

ReadAloudController::ReadAloudController(TtsApiClient &api, PlayerFactory newPlayer,
                                         std::shared_ptr<const platform::StandardFolders> folders, QObject *parent)
    : QObject(parent), _api(api), _cache(std::move(folders)), _newPlayer(std::move(newPlayer)) {}

ReadAloudController::~ReadAloudController() = default;

int ReadAloudController::activeParagraph() const {
    if (!_loaded) {
        return 0;
    }
    return read_aloud::activeParagraph(_paragraphWeights, _progress);
}

QStringList ReadAloudController::splitReadAloudText(const QString &text) { return read_aloud::splitText(text); }

QString ReadAloudController::_format(int seconds) { return read_aloud::formatSeconds(seconds); }

QString ReadAloudController::_ttsText() const {
    if (!_article || !_language) {
        return {};
    }
    return read_aloud::storyText(*_article, *_language);
}

int ReadAloudController::_estimateSeconds() const {
    if (!_article || !_language) {
        return 0;
    }
    return read_aloud::estimateSeconds(*_article, *_language);
}

// --- Binding a story and the settings ---

void ReadAloudController::load(const NewsArticle &story, AppLanguage language, bool autoplay) {
    // With autoplay, loading the bound story again in the same language keeps its position: a
    // paused reading resumes, and one that ended starts over through play().
    const bool same = _loaded && _article && _language && _article->id() == story.id() && *_language == language;
    if (same) {
        if (autoplay) {
            detach(play(), QStringLiteral("Reading the story aloud"));
        }
        return;
    }
    _article = story;
    _language = language;
    _paragraphWeights = read_aloud::paragraphWeights(story, language);
    _totalSeconds = _estimateSeconds();
    _elapsedSeconds = 0;
    _position = milliseconds(0);
    _progress = 0;
    _loaded = true;
    _playing = false;
    _preparing = false;
    _error.reset();
    // A _playChunk() or _onComplete() still waiting for the previous story compares its number
    // with this one and drops what it was given.
    ++_session;
    _chunks.clear();
    _chunkIndex = 0;
    _chunkSeconds = 0;
    _prefetch.reset();
    _resumeChunk.reset();
    _resumeWithin = 0;
    _holdStart = false;
    _discardAudio();
    if (autoplay) {
        detach(play(), QStringLiteral("Reading the story aloud"));
    }
    _notify();
}

void ReadAloudController::configure(QString voiceKey, std::optional<QString> dialectKey) {
    if (voiceKey == _voiceKey && dialectKey == _dialectKey) {
        return;
    }
    _voiceKey = std::move(voiceKey);
    _dialectKey = std::move(dialectKey);
    // The audio on hand speaks with the old voice. With _hasAudio and _resumeChunk cleared, play()
    // goes to _prepareAudio(), which builds the chunks again from the start.
    if (_article) {
        _discardAudio();
        _preparing = false;
        _playing = false;
        _error.reset();
        _progress = 0;
        _elapsedSeconds = 0;
        _totalSeconds = _estimateSeconds();
        _resumeChunk.reset();
        _holdStart = false;
    }
    _notify();
}

void ReadAloudController::setSpeed(double value) {
    _speed = qBound(minSpeed, value, maxSpeed);
    // Speech is synthesised at normal speed and the player changes the rate, so no new audio is
    // needed; without a loaded chunk the value waits for _loadAudio().
    if (_player && _hasAudio) {
        try {
            _player->setRate(_speed);
        } catch (const std::exception &) {
            // The speed still applies to the next chunk.
        }
    }
    _notify();
}

// --- Playing ---

QCoro::Task<> ReadAloudController::play() {
    if (!_loaded || !_article) {
        co_return;
    }
    if (_preparing) {
        // A pause asked for while the chunk was on its way is taken back.
        if (_holdStart) {
            _holdStart = false;
            _playing = true;
            _notify();
        }
        co_return;
    }
    if (_playing) {
        co_return;
    }
    // A finished reading starts over: dropping the audio, the chunks and the mark makes the two
    // shortcuts below fail, so _prepareAudio() runs.
    if (_progress >= 1) {
        _progress = 0;
        _elapsedSeconds = 0;
        _hasAudio = false;
        _chunkIndex = 0;
        _chunkSeconds = 0;
        _chunks.clear();
        _resumeChunk.reset();
    }
    if (_hasAudio) {
        _resumeAudio();
        co_return;
    }
    if (_resumeChunk && *_resumeChunk < _chunks.size()) {
        // Go on at the chunk that failed to arrive, or the one a seek moved to.
        _chunkIndex = *std::exchange(_resumeChunk, std::nullopt);
        // A prefetch kept so far was made for the old position. _resumeWithin is left alone here,
        // unlike in _prepareAudio(), because _loadAudio() still needs it to start inside the
        // chunk.
        ++_session;
        _prefetch.reset();
        _preparing = true;
        _error.reset();
        _notify();
        co_await _playChunk(_session, std::nullopt);
        co_return;
    }
    co_await _prepareAudio();
}

QCoro::Task<> ReadAloudController::_prepareAudio() {
    if (!_article || !_language) {
        co_return;
    }
    _chunks = splitReadAloudText(_ttsText());
    _chunkIndex = 0;
    _chunkSeconds = 0;
    ++_session;
    _prefetch.reset();
    _resumeChunk.reset();
    _resumeWithin = 0;
    _error.reset();
    if (_chunks.isEmpty()) {
        _notify();
        co_return;
    }
    _preparing = true;
    _notify();
    co_await _playChunk(_session, std::nullopt);
}

// Takes the chunk at _chunkIndex from audio to playback; callers set the index and pass the
// session they belong to. An empty prefetched means the chunk is fetched here, which is also how a
// failed prefetch gets its second try.
QCoro::Task<> ReadAloudController::_playChunk(quint64 session, std::optional<ChunkAudio> prefetched) {
    if (!_article || !_language || _chunks.isEmpty() || session != _session) {
        co_return;
    }
    const QString storyId = _article->id();
    const AppLanguage language = *_language;
    _preparing = true;
    _error.reset();
    _notify();

    QPointer<ReadAloudController> guard(this);
    std::optional<QString> failure;
    ChunkAudio audio;
    try {
        if (prefetched) {
            audio = std::move(*prefetched);
        } else {
            audio = co_await _fetchChunkAudio(_chunkIndex, language);
        }
    } catch (const TtsApiException &error) {
        failure = error.message();
    } catch (const std::exception &error) {
        failure = QStringLiteral("朗读合成失败：") + textOf(error);
    } catch (...) {
        failure = QStringLiteral("朗读合成失败：unknown error");
    }
    // guard is tested first, since reading _session needs a living reader.
    if (!guard || session != _session) {
        co_return; // an abandoned reading: its result, good or bad, is dropped
    }
    if (!failure && (!_article || _article->id() != storyId)) {
        co_return;
    }
    if (!failure && audio.audio.bytes.isEmpty()) {
        failure = QStringLiteral("语音后台返回了空音频");
    }
    if (failure) {
        // The player still holds the chunk before, played to its end; the next play fetches this one.
        _hasAudio = false;
        // If index 1 of three fails, the next play() goes on at index 1 and does not repeat the
        // chunk already heard. Index 0 needs no mark, as _prepareAudio() begins there anyway.
        if (_chunkIndex > 0) {
            _resumeChunk = _chunkIndex;
        }
        _fail(*failure);
        co_return;
    }

    // Worked out before the call, because _loadAudio() resets _resumeWithin. A seek into chunk 0
    // makes this false, so the progress set by the seek is kept.
    const bool first = _chunkIndex == 0 && _resumeWithin == 0;
    const bool started = co_await _loadAudio(std::move(audio), first, session);
    if (!guard || !started || session != _session) {
        co_return;
    }
    if (_chunkIndex + 1 < _chunks.size()) {
        _startPrefetch(_chunkIndex + 1);
    }
}

QCoro::Task<ReadAloudController::ChunkAudio> ReadAloudController::_fetchChunkAudio(int index, AppLanguage language) {
    // Text, voice and dialect are copied before the first wait: if configure() changes them
    // meanwhile, the audio is still stored under the key it was made for.
    const QString text = _chunks.value(index);
    const QString voice = _voiceKey;
    const std::optional<QString> dialect = _dialectKey;
    const QString key = TtsCache::cacheKey(language.code(), voice, dialect, text);
    QPointer<ReadAloudController> guard(this);

    const std::optional<QByteArray> stored = co_await _cache.read(key);
    if (!guard) {
        // There is no audio to return; _playChunk() catches this and leaves at its own guard, and
        // a prefetch swallows it.
        throw std::runtime_error("the reader was closed");
    }
    if (stored) {
        co_return ChunkAudio{TtsAudio{.bytes = *stored, .mimeType = QStringLiteral("audio/mpeg"), .cached = true},
                             _cache.storedFile(key).value_or(QString())};
    }
    // Always at normal speed: the reader's speed is the player's business, and the cache key leaves it out.
    TtsAudio audio = co_await _api.synthesize(text, language.code(), voice, dialect, 1.0);
    if (!guard) {
        throw std::runtime_error("the reader was closed");
    }
    // Empty audio is not stored, or later readings would find it in the cache and fail each time.
    if (!audio.bytes.isEmpty()) {
        co_await _cache.write(key, audio.bytes);
    }
    co_return ChunkAudio{audio, _cache.storedFile(key).value_or(QString())};
}

// True only when the chunk is loaded and the session is still its own; a failure is reported here
// through _fail(), so the caller has nothing to add.
QCoro::Task<bool> ReadAloudController::_loadAudio(ChunkAudio audio, bool firstChunk, quint64 session) {
    QPointer<ReadAloudController> guard(this);
    std::optional<QString> failure;
    try {
        platform::AudioPlayer &player = _ensurePlayer();
        player.setReleaseMode(platform::AudioPlayer::ReleaseMode::Stop);
        bool loaded = false;
        if (!audio.file.isEmpty()) {
            try {
                co_await player.setSourceFile(audio.file);
                loaded = true;
            } catch (const platform::AudioPlayerException &) {
                // The file went away (the cache was cleared): the bytes in memory serve.
            }
            if (!guard) {
                co_return false;
            }
        }
        if (!loaded) {
            co_await player.setSourceBytes(audio.audio.bytes, audio.audio.mimeType);
        }
        if (!guard || session != _session) {
            co_return false;
        }
        player.setRate(_speed);
        // Taken and cleared in one step, so the following chunk begins at its start. A fraction of
        // 0.25 in a chunk of 20000 ms seeks to 5000 ms.
        const double within = std::exchange(_resumeWithin, 0.0);
        _position = milliseconds(0);
        if (within > 0) {
            _position = milliseconds(std::llround(double(player.duration().count()) * within));
            player.seek(_position);
        }
        _hasAudio = true;
        _preparing = false;
        _error.reset();
        // A pause() during loading leaves the chunk ready but silent; _hasAudio then lets play()
        // resume it without another fetch.
        const bool hold = std::exchange(_holdStart, false);
        _playing = !hold;
        if (firstChunk) {
            _progress = 0;
            _elapsedSeconds = 0;
        }
        _notify();
        if (!hold) {
            player.resume();
        }
        co_return true;
    } catch (const platform::AudioPlayerException &error) {
        failure = error.message();
    } catch (const std::exception &error) {
        failure = textOf(error);
    }
    if (!guard || session != _session) {
        co_return false;
    }
    _hasAudio = false;
    _fail(playbackFailed(*failure));
    co_return false;
}

// The coroutine gets its values as parameters, not captures: the lambda object is gone after the
// call while the coroutine may still be waiting, and parameters live in its own frame.
void ReadAloudController::_startPrefetch(int index) {
    Completion<std::optional<ChunkAudio>> pending;
    _prefetch = pending;
    // A failure here is not reported: the chunk is fetched again when the current one ends, and that
    // fetch reports its own failure.
    detach(
        [](QPointer<ReadAloudController> self, int index, AppLanguage language,
           Completion<std::optional<ChunkAudio>> pending) -> QCoro::Task<> {
            std::optional<ChunkAudio> result;
            try {
                if (self) {
                    result = co_await self->_fetchChunkAudio(index, language);
                }
            } catch (...) {
            }
            // Reached after failures too, with an empty result; without it _onComplete() would
            // wait forever.
            pending.resolve(std::move(result));
        }(QPointer<ReadAloudController>(this), index, *_language, pending),
        QStringLiteral("Fetching the next part of the story"));
}

void ReadAloudController::_resumeAudio() {
    try {
        platform::AudioPlayer &player = _ensurePlayer();
        // A position at or past the total counts as the end: at 12000 ms of 12 s, playing starts
        // again from 0.
        if (_totalSeconds > 0 && _position >= std::chrono::seconds(_totalSeconds)) {
            player.seek(milliseconds(0));
            _position = milliseconds(0);
            _progress = 0;
            _elapsedSeconds = 0;
        }
        player.resume();
        _playing = true;
        _error.reset();
        _notify();
    } catch (const platform::AudioPlayerException &error) {
        _fail(playbackFailed(error.message()));
    } catch (const std::exception &error) {
        _fail(playbackFailed(textOf(error)));
    }
}

void ReadAloudController::_fail(const QString &message) {
    _preparing = false;
    _playing = false;
    // A pause asked for before the failure must not hold back the next attempt.
    _holdStart = false;
    _error = message;
    _notify();
}

void ReadAloudController::_discardAudio() {
    // Cleared before the player stops, so a completion signal that arrives now is ignored by
    // _onComplete().
    _hasAudio = false;
    _position = milliseconds(0);
    if (_player) {
        _player->stop();
    }
}

platform::AudioPlayer &ReadAloudController::_ensurePlayer() {
    if (!_player) {
        std::unique_ptr<platform::AudioPlayer> player = _newPlayer ? _newPlayer() : nullptr;
        if (!player) {
            throw platform::AudioPlayerException(QStringLiteral("no audio player is available"));
        }
        connect(player.get(), &platform::AudioPlayer::durationChanged, this, &ReadAloudController::_onDuration);
        connect(player.get(), &platform::AudioPlayer::positionChanged, this, &ReadAloudController::_onPosition);
        connect(player.get(), &platform::AudioPlayer::completed, this,
                [this] { detach(_onComplete(), QStringLiteral("Going on with the next part of the story")); });
        _player = std::move(player);
    }
    return *_player;
}

// --- What the player reports ---

void ReadAloudController::_onDuration(qint64 milliseconds) {
    if (milliseconds <= 0) {
        return;
    }
    _chunkSeconds = int(milliseconds / 1000);
    // With several chunks this is the length of one part only, so the total stays an estimate.
    if (_chunks.size() <= 1) {
        _totalSeconds = _chunkSeconds;
    }
    _notify();
}

void ReadAloudController::_onPosition(qint64 milliseconds) {
    _position = std::chrono::milliseconds(milliseconds);
    const double seconds = double(milliseconds) / 1000.0;
    if (_chunks.size() <= 1) {
        _elapsedSeconds = rounded(seconds);
        if (_totalSeconds > 0) {
            // The bound matters because _onDuration() rounds down: audio of 12900 ms has a total
            // of 12 s, and 12.5 s into it the quotient would exceed 1.
            _progress = qBound(0.0, seconds / _totalSeconds, 1.0);
        }
    } else {
        const double within = _chunkSeconds > 0 ? qBound(0.0, seconds / _chunkSeconds, 1.0) : 0.0;
        // Each chunk counts for an equal share, whatever its length. At index 1 of four, 5 s into
        // 20, within is 0.25 and the progress (1 + 0.25) / 4 = 0.3125; of a total of 80 s, 25 have
        // elapsed.
        _progress = qBound(0.0, (_chunkIndex + within) / double(_chunks.size()), 1.0);
        _elapsedSeconds = rounded(_totalSeconds * _progress);
    }
    _notify();
}

QCoro::Task<> ReadAloudController::_onComplete() {
    // Stopping or discarding clears _hasAudio, so a late signal for old audio ends here.
    if (!_hasAudio) {
        co_return;
    }
    if (_chunkIndex + 1 < _chunks.size()) {
        const quint64 session = _session;
        std::optional<Completion<std::optional<ChunkAudio>>> pending = std::exchange(_prefetch, std::nullopt);
        // Between two chunks the reading is preparing the next one.
        _preparing = true;
        _notify();
        std::optional<ChunkAudio> audio;
        if (pending) {
            QPointer<ReadAloudController> guard(this);
            audio = co_await *pending;
            if (!guard) {
                co_return;
            }
        }
        // A stop, a seek to another chunk or a new story during the wait has taken over. The index
        // moves only after this test, or it would shift the new reading.
        if (session != _session) {
            co_return;
        }
        ++_chunkIndex;
        co_await _playChunk(session, std::move(audio));
        co_return;
    }
    if (!_playing && _progress >= 1) {
        co_return; // already finished: onComplete runs once per reading
    }
    _playing = false;
    _progress = 1;
    _elapsedSeconds = _totalSeconds;
    _position = std::chrono::seconds(_totalSeconds);
    _notify();
    // Last of all, because the callback may load another story at once, as the radio does; state
    // set after it would overwrite that story's.
    if (onComplete) {
        onComplete();
    }
}

// --- Pausing, stopping and moving ---

void ReadAloudController::pause() {
    _playing = false;
    // There may be no sound to pause yet. Between chunks both branches apply: the ended chunk is
    // paused and the next one held.
    if (_preparing) {
        _holdStart = true;
    }
    if (_player && _hasAudio) {
        try {
            _player->pause();
        } catch (const std::exception &) {
        }
    }
    _notify();
}

void ReadAloudController::toggle() {
    if (_playing) {
        pause();
    } else {
        detach(play(), QStringLiteral("Reading the story aloud"));
    }
}

void ReadAloudController::stop() {
    _playing = false;
    _preparing = false;
    // A fetch under way is dropped when it returns. The story stays bound, so play() can read it
    // again from the start.
    ++_session;
    _chunks.clear();
    _chunkIndex = 0;
    _chunkSeconds = 0;
    _resumeChunk.reset();
    _resumeWithin = 0;
    _holdStart = false;
    if (_player) {
        _hasAudio = false;
        _player->stop();
    }
    _progress = 0;
    _elapsedSeconds = 0;
    _position = milliseconds(0);
    _notify();
}

void ReadAloudController::seekToFraction(double fraction) {
    const double f = qBound(0.0, fraction, 1.0);
    _progress = f;
    _elapsedSeconds = rounded(_totalSeconds * f);
    if (_chunks.size() > 1 && f < 1) {
        _seekWithinChunks(f);
    } else if (_hasAudio && _player && _chunks.size() <= 1) {
        _position = milliseconds(std::llround(_totalSeconds * 1000.0 * f));
        _player->seek(_position);
    } else if (_preparing && _chunks.size() == 1 && f < 1) {
        // The only chunk is still on its way: it starts at that point once it has loaded.
        _resumeWithin = f;
    }
    if (f >= 1) {
        pause();
        return;
    }
    _notify();
}

void ReadAloudController::_seekWithinChunks(double fraction) {
    const int count = int(_chunks.size());
    // With four chunks, 0.6 scales to 2.4: index 2, 0.4 of the way in. The qMin keeps a rounded-up
    // product inside the list.
    const double scaled = fraction * count;
    const int index = qMin(int(scaled), count - 1);
    const double within = scaled - index;
    if (index == _chunkIndex && _hasAudio && _player && !_preparing) {
        const qint64 length = _player->duration().count() > 0 ? _player->duration().count() : _chunkSeconds * 1000LL;
        _position = milliseconds(std::llround(double(length) * within));
        _player->seek(_position);
        return;
    }
    // Another chunk: what plays or is on its way is dropped, and reading goes on at that chunk.
    const bool wasReading = _playing || _preparing;
    ++_session;
    _prefetch.reset();
    _discardAudio();
    _preparing = false;
    _playing = false;
    _holdStart = false;
    _chunkIndex = index;
    _chunkSeconds = 0;
    _resumeChunk = index;
    _resumeWithin = within;
    // play() returns early while _playing or _preparing is set, so both were cleared first. A
    // paused reader stays paused, and the mark waits for the next play().
    if (wasReading) {
        detach(play(), QStringLiteral("Reading the story aloud"));
    }
}

void ReadAloudController::seekToParagraph(int index) {
    if (_paragraphWeights.isEmpty()) {
        return;
    }
    // Indexes outside the story are clamped to its first or last paragraph. With weights 100, 300
    // and 100, index 2 gives before 400, total 500 and a fraction of 0.8.
    const int target = qBound(0, index, int(_paragraphWeights.size()) - 1);
    qint64 before = 0;
    qint64 total = 0;
    for (int i = 0; i < _paragraphWeights.size(); ++i) {
        total += _paragraphWeights.at(i);
        if (i < target) {
            before += _paragraphWeights.at(i);
        }
    }
    seekToFraction(total > 0 ? double(before) / double(total) : 0.0);
}

void ReadAloudController::skip(int seconds) {
    if (_hasAudio && _player) {
        qint64 target = _position.count() + qint64(seconds) * 1000;
        target = qBound<qint64>(0, target, qint64(_totalSeconds) * 1000);
        _position = milliseconds(target);
        _player->seek(_position);
    }
    _elapsedSeconds = qBound(0, _elapsedSeconds + seconds, _totalSeconds);
    _progress = _totalSeconds > 0 ? double(_elapsedSeconds) / _totalSeconds : 0.0;
    _notify();
}

QCoro::Task<> ReadAloudController::clearAudioCache() {
    // Whatever plays comes from the files about to go, so reading stops with them.
    ++_session;
    _playing = false;
    _preparing = false;
    _holdStart = false;
    // With no mark and no audio, the next play() prepares the story from its start and fetches the
    // chunks anew.
    _resumeChunk.reset();
    _discardAudio();
    QPointer<ReadAloudController> guard(this);
    co_await _cache.clear();
    if (guard) {
        _notify();
    }
}

} // namespace quorvane
