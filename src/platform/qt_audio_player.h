#pragma once

#include "platform/audio_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

#include <memory>

class QTemporaryDir;
class QTemporaryFile;

namespace quorvane::platform {

// The audio player on QtMultimedia (GStreamer on Linux). Audio handed over as bytes is written to a
// file in a private temporary folder of this player (0700, removed with the player) and played from
// there; each new source replaces the previous file.
class QtAudioPlayer final : public AudioPlayer {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultLoadTimeout{8000};

    explicit QtAudioPlayer(std::chrono::milliseconds loadTimeout = defaultLoadTimeout);
    ~QtAudioPlayer() override;

    QCoro::Task<> setSourceBytes(QByteArray bytes, QString mimeType) override;
    QCoro::Task<> setSourceFile(QString path) override;

    void setReleaseMode(ReleaseMode mode) override;
    void setRate(double rate) override;
    void setVolume(double volume) override;
    void seek(std::chrono::milliseconds position) override;
    void resume() override;
    void pause() override;
    void stop() override;

    bool isPlaying() const override;
    std::chrono::milliseconds position() const override;
    std::chrono::milliseconds duration() const override;

private:
    QCoro::Task<> _load(QUrl url);
    bool _hasMedia() const;
    void _applyRate();

    std::chrono::milliseconds _loadTimeout;
    // A QMediaPlayer without an audio output never advances its position, so one is always attached.
    QAudioOutput _output;
    QMediaPlayer _player;
    ReleaseMode _mode = ReleaseMode::Stop;
    double _rate = 1.0;
    quint64 _loadSerial = 0;
    std::unique_ptr<QTemporaryDir> _scratch;
    std::unique_ptr<QTemporaryFile> _scratchFile;
};

} // namespace quorvane::platform
