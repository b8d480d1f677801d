#pragma once

#include "platform/audio_player.h"

#include <QTimer>

namespace quorvane::tools {

// The screenshot tool's speech player: nothing is heard. Every source lasts 40 seconds, and playing
// jumps to a fixed point of it, so that a screen caught while reading shows progress.
class StillAudioPlayer final : public platform::AudioPlayer {
public:
    static constexpr std::chrono::milliseconds length{40000};
    static constexpr std::chrono::milliseconds playingAt{15000};

    QCoro::Task<> setSourceBytes(QByteArray, QString) override { co_await loaded(); }
    QCoro::Task<> setSourceFile(QString) override { co_await loaded(); }
    void setReleaseMode(ReleaseMode) override {}
    void setRate(double) override {}
    void setVolume(double) override {}
    void seek(std::chrono::milliseconds position) override { _position = position; }
    void resume() override {
        _playing = true;
        _position = std::max(_position, playingAt);
        QTimer::singleShot(0, this, [this] { emit positionChanged(_position.count()); });
    }
    void pause() override { _playing = false; }
    void stop() override {
        _playing = false;
        _position = {};
    }
    bool isPlaying() const override { return _playing; }
    std::chrono::milliseconds position() const override { return _position; }
    std::chrono::milliseconds duration() const override { return length; }

private:
    QCoro::Task<> loaded() {
        emit durationChanged(length.count());
        co_return;
    }

    bool _playing = false;
    std::chrono::milliseconds _position{0};
};

} // namespace quorvane::tools
