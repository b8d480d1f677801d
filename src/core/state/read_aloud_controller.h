#pragma once

#include "core/async/completion.h"
#include "core/models/app_language.h"
#include "core/models/news.h"
#include "core/services/tts_api.h"
#include "core/services/tts_cache.h"
#include "platform/audio_player.h"
#include "platform/standard_folders.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quorvane {

// Reads one story aloud: the story becomes one text, cut into chunks of at most 250 characters; each
// chunk's audio comes from the disk cache or the speech service and plays through the audio player,
// while the next chunk is fetched. Every visible change ends with changed().
//
// Speech is always synthesized at normal speed and the reader's speed is applied by the player only,
// so cached audio (whose key leaves the speed out) plays at whatever speed is chosen later.
class ReadAloudController final : public QObject {
    Q_OBJECT

public:
    static constexpr double minSpeed = 0.75;
    static constexpr double maxSpeed = 2.0;

    using PlayerFactory = std::function<std::unique_ptr<platform::AudioPlayer>()>;

    // The player is made on first use; the cache lives under the folders' per-user cache folder.
    ReadAloudController(TtsApiClient &api, PlayerFactory newPlayer,
                        std::shared_ptr<const platform::StandardFolders> folders, QObject *parent = nullptr);
    ~ReadAloudController() override;

    // --- What the screens read ---
    const std::optional<NewsArticle> &article() const { return _article; }
    std::optional<AppLanguage> language() const { return _language; }
    const QString &voiceKey() const { return _voiceKey; }
    const std::optional<QString> &dialectKey() const { return _dialectKey; }
    bool playing() const { return _playing; }
    bool loaded() const { return _loaded; }
    bool preparing() const { return _preparing; }
    const std::optional<QString> &error() const { return _error; }
    double progress() const { return _progress; }
    double speed() const { return _speed; }
    int totalSeconds() const { return _totalSeconds; }
    int elapsedSeconds() const { return _elapsedSeconds; }
    const QList<int> &paragraphWeights() const { return _paragraphWeights; }
    int activeParagraph() const;
    QString formattedElapsed() const { return _format(_elapsedSeconds); }
    QString formattedTotal() const { return _format(_totalSeconds); }

    // Called once each time a story has been read to its end (the online radio moves on with it).
    std::function<void()> onComplete;

    // --- Operations ---
    // Binds a story; a different story or language resets the reading. With `autoplay`, starts reading.
    void load(const NewsArticle &story, AppLanguage language, bool autoplay = false);
    // Starts or resumes reading; nothing while already playing or preparing.
    QCoro::Task<> play();
    void pause();
    void toggle();
    // Ends the reading (the story stays loaded); results still on their way are dropped.
    void stop();
    void configure(QString voiceKey, std::optional<QString> dialectKey);
    // Clamped to 0.75..2.0; applied to the audio playing now and to every later chunk.
    void setSpeed(double value);
    void seekToFraction(double fraction);
    void seekToParagraph(int index);
    void skip(int seconds);
    QCoro::Task<> clearAudioCache();
    // The bytes of the speech audio cache, counted off the event loop.
    QCoro::Task<qint64> measureAudioCache() { return _cache.measure(); }

    static QStringList splitReadAloudText(const QString &text);
    static QString _format(int seconds);
    // The text spoken for the loaded story; empty when none is loaded.
    QString _ttsText() const;

signals:
    void changed();

private:
    // One chunk's audio, with the cache file that holds it when there is one.
    struct ChunkAudio {
        TtsAudio audio;
        QString file;
    };

    void _notify() { emit changed(); }
    int _estimateSeconds() const;
    void _discardAudio();
    void _fail(const QString &message);
    platform::AudioPlayer &_ensurePlayer();
    QCoro::Task<> _prepareAudio();
    QCoro::Task<> _playChunk(quint64 session, std::optional<ChunkAudio> prefetched);
    QCoro::Task<ChunkAudio> _fetchChunkAudio(int index, AppLanguage language);
    QCoro::Task<bool> _loadAudio(ChunkAudio audio, bool firstChunk, quint64 session);
    void _resumeAudio();
    // Starts fetching a chunk's audio in the background; the result waits in _prefetch.
    void _startPrefetch(int index);
    void _onDuration(qint64 milliseconds);
    void _onPosition(qint64 milliseconds);
    QCoro::Task<> _onComplete();
    void _seekWithinChunks(double fraction);

    TtsApiClient &_api;
    TtsCache _cache;
    PlayerFactory _newPlayer;
    std::unique_ptr<platform::AudioPlayer> _player;

    std::optional<NewsArticle> _article;
    std::optional<AppLanguage> _language;
    QString _voiceKey = QStringLiteral("zh-bingtang");
    std::optional<QString> _dialectKey = QStringLiteral("mandarin");
    bool _playing = false;
    bool _loaded = false;
    bool _preparing = false;
    std::optional<QString> _error;
    double _progress = 0;
    double _speed = 1.0;
    int _totalSeconds = 0;
    int _elapsedSeconds = 0;
    QList<int> _paragraphWeights;

    std::chrono::milliseconds _position{0};
    bool _hasAudio = false;
    quint64 _session = 0;
    QStringList _chunks;
    int _chunkIndex = 0;
    int _chunkSeconds = 0;
    std::optional<Completion<std::optional<ChunkAudio>>> _prefetch;
    // The chunk the next play starts from instead of the first (after a failed chunk or a seek), and
    // where inside it, as a fraction of its length.
    std::optional<int> _resumeChunk;
    double _resumeWithin = 0;
    // A pause asked for while a chunk was still on its way: it loads but does not start.
    bool _holdStart = false;
};

} // namespace quorvane
