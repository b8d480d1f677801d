#pragma once

#include "platform/audio_player.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quorvane::testing {

// An audio player driven by the test. It records every command in `log` ("file:<path>",
// "bytes:<size>:<type>", "mode:stop", "rate:1.5", "volume:0.09", "seek:4000", "resume", "pause",
// "stop"), reports `sourceDuration` when a source loads, and moves only when the test calls
// advanceTo() or finish().
class FakeAudioPlayer final : public platform::AudioPlayer {
    Q_OBJECT

public:
    struct Source {
        QString file;      // empty for bytes
        QByteArray bytes;  // the bytes handed over, or the file's contents at load time
        QString mimeType;
    };

    // --- Script ---
    std::chrono::milliseconds sourceDuration{3000};
    std::optional<QString> refuseSources; // every load throws this text
    std::optional<QString> refuseResume;  // resume() throws this text
    bool holdLoads = false;               // loads wait for releaseLoads()

    // --- Drive ---
    void advanceTo(std::chrono::milliseconds position); // reports the position
    void finish();                                      // plays to the end: position = duration, completed()
    void releaseLoads();                                // lets held loads finish

    // --- Observe ---
    QStringList log;
    QList<Source> sources;
    ReleaseMode mode = ReleaseMode::Stop;
    double rate = 1.0;
    double volume = 1.0;
    bool playing = false;
    int resumeCount() const { return int(log.count(QStringLiteral("resume"))); }

    // --- AudioPlayer ---
    QCoro::Task<> setSourceBytes(QByteArray bytes, QString mimeType) override;
    QCoro::Task<> setSourceFile(QString path) override;
    void setReleaseMode(ReleaseMode value) override;
    void setRate(double value) override;
    void setVolume(double value) override;
    void seek(std::chrono::milliseconds position) override;
    void resume() override;
    void pause() override;
    void stop() override;
    bool isPlaying() const override { return playing; }
    std::chrono::milliseconds position() const override { return _position; }
    std::chrono::milliseconds duration() const override { return _duration; }

signals:
    void _loadsReleased();

private:
    QCoro::Task<> _load(Source source);

    std::chrono::milliseconds _position{0};
    std::chrono::milliseconds _duration{0};
};

// Makes FakeAudioPlayers for a platform and keeps track of them.
class FakeAudioPlayers {
public:
    std::function<std::unique_ptr<platform::AudioPlayer>()> factory() const;

    // Runs on each player as it is made, to script it before first use.
    void onCreate(std::function<void(FakeAudioPlayer &)> configure) { _state->configure = std::move(configure); }
    int createdCount() const { return int(_state->players.size()); }
    // The n-th player made (0 first); null when it was not made or is gone.
    FakeAudioPlayer *player(int index = 0) const;

private:
    struct State {
        QList<QPointer<FakeAudioPlayer>> players;
        std::function<void(FakeAudioPlayer &)> configure;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace quorvane::testing
