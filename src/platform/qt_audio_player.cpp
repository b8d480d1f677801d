/*
 * Plays audio through one QMediaPlayer and turns its signal-driven loading into an awaitable task.
 * Bytes are first written to a temporary file; both kinds of source then go through _load, which
 * waits for the first of success, error or time-out. A load counter lets a newer load overrule an
 * older one still waiting. Release mode and rate are remembered here and applied again when a
 * source has loaded or playback starts. A source must have loaded before resume() is called.
 */
#include "platform/qt_audio_player.h"

#include <QPointer>
#include <QSharedPointer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>

#include <coroutine>
#include <optional>

namespace quorvane::platform {

namespace {

// Picks the temporary file's ending from the MIME type, ignoring parameters and case: "Audio/WAV;
// rate=16000" gives ".wav". An empty or unlisted type gives ".mp3".
QString suffixFor(const QString &mimeType) {
    const QString type = mimeType.section(u';', 0, 0).trimmed().toLower();
    if (type == u"audio/wav" || type == u"audio/x-wav" || type == u"audio/wave") {
        return QStringLiteral(".wav");
    }
    if (type == u"audio/ogg" || type == u"audio/opus") {
        return QStringLiteral(".ogg");
    }
    if (type == u"audio/aac" || type == u"audio/mp4") {
        return QStringLiteral(".m4a");
    }
    return QStringLiteral(".mp3");
}

// The outcome of one load, filled by the player's signals or the time-out; a coroutine waits for it.
struct LoadOutcome {
    std::optional<QString> error; // empty text: loaded
    // Null until a coroutine suspends on this outcome. settle() swaps it out before resuming, so
    // the coroutine is resumed only once.
    std::coroutine_handle<> waiter;

    // The first result wins and later ones are dropped: a time-out followed by a late LoadedMedia
    // stays a time-out. If nobody waits yet, the result is just stored and await_ready() finds it.
    void settle(QString text) {
        if (error) {
            return;
        }
        error = std::move(text);
        if (auto handle = std::exchange(waiter, {})) {
            // Resumed from the event loop, never from inside the player's signal.
            QTimer::singleShot(0, [handle] { handle.resume(); });
        }
    }
};

struct LoadAwaiter {
    QSharedPointer<LoadOutcome> outcome;
    bool await_ready() const noexcept { return outcome->error.has_value(); }
    void await_suspend(std::coroutine_handle<> handle) { outcome->waiter = handle; }
    QString await_resume() { return *outcome->error; }
};

} // namespace

QtAudioPlayer::QtAudioPlayer(std::chrono::milliseconds loadTimeout) : _loadTimeout(loadTimeout) {
    _player.setAudioOutput(&_output);
    connect(&_player, &QMediaPlayer::positionChanged, this, &AudioPlayer::positionChanged);
    connect(&_player, &QMediaPlayer::durationChanged, this, &AudioPlayer::durationChanged);
    connect(&_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        // The end is announced only in Stop mode; a looping player has no end to report.
        if (status == QMediaPlayer::EndOfMedia && _mode == ReleaseMode::Stop) {
            emit completed();
        }
    });
}

// Members go in reverse order, so the temporary file and folder would be removed before `_player`.
// Clearing the source first makes the player let go of the file.
QtAudioPlayer::~QtAudioPlayer() {
    _player.stop();
    _player.setSource(QUrl());
}

QCoro::Task<> QtAudioPlayer::setSourceBytes(QByteArray bytes, QString mimeType) {
    if (!_scratch) {
        _scratch = std::make_unique<QTemporaryDir>(); // mkdtemp: a fresh folder only this user can enter
        if (!_scratch->isValid()) {
            // Dropped so that the next call tries again to make a folder.
            _scratch.reset();
            throw AudioPlayerException(QStringLiteral("no private temporary folder for the audio"));
        }
    }
    auto file = std::make_unique<QTemporaryFile>(_scratch->filePath(QStringLiteral("audio-XXXXXX") + suffixFor(mimeType)));
    // The write is buffered, so a full disk may show only at flush(). A failure here leaves the
    // current source and its file untouched.
    if (!file->open() || file->write(bytes) != bytes.size() || !file->flush()) {
        throw AudioPlayerException(QStringLiteral("the audio could not be written to a temporary file"));
    }
    // The name is asked for before close(): on some systems QTemporaryFile drops a closed file
    // whose name was never requested. After closing, the file stays on disk as long as its object
    // lives.
    const QString path = file->fileName();
    file->close();
    // The previous file goes once the player has let go of it.
    std::unique_ptr<QTemporaryFile> previous = std::exchange(_scratchFile, std::move(file));
    co_await _load(QUrl::fromLocalFile(path));
}

QCoro::Task<> QtAudioPlayer::setSourceFile(QString path) {
    // Qt resource paths need the qrc scheme in a URL: ":/a.wav" becomes "qrc:/a.wav".
    const QUrl url = path.startsWith(QStringLiteral(":/")) ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path);
    co_await _load(url);
}

QCoro::Task<> QtAudioPlayer::_load(QUrl url) {
    // Identifies this load. Suppose load 1 is waiting when load 2 starts: both listen to the same
    // player, so load 1 also hears the signals of load 2 and needs the number to see that they
    // weren't meant for it.
    const quint64 serial = ++_loadSerial;
    // The player may be destroyed during the wait; this pointer then turns null, while `this`
    // would dangle.
    QPointer<QtAudioPlayer> guard(this);
    auto outcome = QSharedPointer<LoadOutcome>::create();

    // Setting the source the player already has does nothing, so it is cleared first.
    if (_player.source() == url) {
        _player.setSource(QUrl());
    }
    QTimer deadline;
    deadline.setSingleShot(true);
    // The timer itself is the context, not the player, so the time-out still ends the wait after
    // the player is gone.
    connect(&deadline, &QTimer::timeout, &deadline, [outcome, timeout = _loadTimeout] {
        outcome->settle(QStringLiteral("the audio did not load within %1 ms").arg(timeout.count()));
    });
    const QMetaObject::Connection statusConnection =
        connect(&_player, &QMediaPlayer::mediaStatusChanged, this, [this, outcome](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) {
                outcome->settle(QString());
            } else if (status == QMediaPlayer::InvalidMedia) {
                const QString why = _player.errorString();
                // An empty text would count as loaded, so a missing reason is replaced by a fixed
                // one, here and in the error handler below.
                outcome->settle(why.isEmpty() ? QStringLiteral("the audio format is not supported") : why);
            }
        });
    const QMetaObject::Connection errorConnection =
        connect(&_player, &QMediaPlayer::errorOccurred, this, [outcome](QMediaPlayer::Error, const QString &text) {
            outcome->settle(text.isEmpty() ? QStringLiteral("the audio could not be played") : text);
        });

    _player.stop();
    _player.setSource(url);
    // Catches a source that is ready as soon as it is set. If a signal has already settled the
    // outcome, this call changes nothing.
    if (_player.mediaStatus() == QMediaPlayer::LoadedMedia || _player.mediaStatus() == QMediaPlayer::BufferedMedia) {
        outcome->settle(QString());
    } else if (_player.error() != QMediaPlayer::NoError) {
        outcome->settle(_player.errorString());
    }
    deadline.start(_loadTimeout);

    LoadAwaiter awaiter{outcome};
    const QString error = co_await awaiter;
    // Must stay ahead of every use of a member or connection below.
    if (!guard) {
        throw AudioPlayerException(QStringLiteral("the player was closed"));
    }
    // Comes before the checks that throw, so an overtaken or failed load leaves no handlers on the
    // player.
    disconnect(statusConnection);
    disconnect(errorConnection);
    // Thrown without touching the source, which by now belongs to the newer load.
    if (serial != _loadSerial) {
        throw AudioPlayerException(QStringLiteral("another source was loaded meanwhile"));
    }
    if (!error.isEmpty()) {
        // Clears the failed source, so _hasMedia() is false and resume() refuses instead of
        // playing nothing.
        _player.setSource(QUrl());
        throw AudioPlayerException(error);
    }
    _player.setLoops(_mode == ReleaseMode::Loop ? QMediaPlayer::Infinite : QMediaPlayer::Once);
    // Set before the media has loaded, the rate is lost (Qt 6.4 with GStreamer); it is applied on play.
}

// Tells whether there is something to play. Media that has reached its end still counts, so it can
// be started again.
bool QtAudioPlayer::_hasMedia() const {
    const QMediaPlayer::MediaStatus status = _player.mediaStatus();
    return status != QMediaPlayer::NoMedia && status != QMediaPlayer::LoadingMedia && status != QMediaPlayer::InvalidMedia;
}

void QtAudioPlayer::setReleaseMode(ReleaseMode mode) {
    _mode = mode;
    _player.setLoops(mode == ReleaseMode::Loop ? QMediaPlayer::Infinite : QMediaPlayer::Once);
}

// Takes effect at once while playing or paused. When stopped, the value is only stored and
// resume() applies it.
void QtAudioPlayer::setRate(double rate) {
    _rate = rate;
    _applyRate();
}

void QtAudioPlayer::_applyRate() {
    // Qt 6.4's GStreamer player only remembers a rate set while stopped, and then ignores the same rate
    // once playing; so the rate goes to the pipeline once it plays or is paused, through a different
    // value first.
    if (!_hasMedia() || _player.playbackState() == QMediaPlayer::StoppedState) {
        return;
    }
    // For a rate of 1.5 the player gets 1.51 and then 1.5, so the second call is a real change.
    _player.setPlaybackRate(_rate + 0.01);
    _player.setPlaybackRate(_rate);
}

// Values outside 0 to 1 are clamped: 1.4 becomes 1.0 and -0.2 becomes 0.
void QtAudioPlayer::setVolume(double volume) { _output.setVolume(float(qBound(0.0, volume, 1.0))); }

void QtAudioPlayer::seek(std::chrono::milliseconds position) { _player.setPosition(position.count()); }

void QtAudioPlayer::resume() {
    // Also refuses while a source is still loading, so await the load first.
    if (!_hasMedia()) {
        throw AudioPlayerException(QStringLiteral("no audio is loaded"));
    }
    _player.play();
    // Must follow play(), because _applyRate() does nothing while the player is stopped.
    _applyRate();
}

void QtAudioPlayer::pause() { _player.pause(); }

void QtAudioPlayer::stop() { _player.stop(); }

bool QtAudioPlayer::isPlaying() const { return _player.playbackState() == QMediaPlayer::PlayingState; }

std::chrono::milliseconds QtAudioPlayer::position() const { return std::chrono::milliseconds(_player.position()); }

std::chrono::milliseconds QtAudioPlayer::duration() const { return std::chrono::milliseconds(_player.duration()); }

} // namespace quorvane::platform
