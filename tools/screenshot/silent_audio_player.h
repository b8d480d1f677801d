#pragma once

#include "platform/audio_player.h"

namespace quorvane::tools {

// An audio player that takes any source at once and "plays" it without a sound and without moving on,
// so that screens caught reading aloud (the radio card, the read-aloud bar) show their playing state.
class SilentAudioPlayer final : public platform::AudioPlayer {
    Q_OBJECT

public:
    QCoro::Task<> setSourceBytes(QByteArray, QString) override;
    QCoro::Task<> setSourceFile(QString) override;
    void setReleaseMode(ReleaseMode) override {}
    void setRate(double) override {}
    void setVolume(double) override {}
    void seek(std::chrono::milliseconds position) override { _position = position; }
    void resume() override { _playing = true; }
    void pause() override { _playing = false; }
    void stop() override {
        _playing = false;
        _position = std::chrono::milliseconds(0);
    }
    bool isPlaying() const override { return _playing; }
    std::chrono::milliseconds position() const override { return _position; }
    std::chrono::milliseconds duration() const override { return std::chrono::milliseconds(30000); }

private:
    bool _playing = false;
    std::chrono::milliseconds _position{0};
};

} // namespace quorvane::tools
