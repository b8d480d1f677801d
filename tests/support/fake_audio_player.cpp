#include "fake_audio_player.h"

#include <QFile>

#include <QCoroSignal>

namespace quorvane::testing {

QCoro::Task<> FakeAudioPlayer::setSourceBytes(QByteArray bytes, QString mimeType) {
    log.append(QStringLiteral("bytes:%1:%2").arg(bytes.size()).arg(mimeType));
    // Built before the await: g++ 12 mishandles braced temporaries inside co_await expressions.
    Source source{QString(), bytes, mimeType};
    co_await _load(std::move(source));
}

QCoro::Task<> FakeAudioPlayer::setSourceFile(QString path) {
    log.append(QStringLiteral("file:") + path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw platform::AudioPlayerException(QStringLiteral("no such file"));
    }
    Source source{path, file.readAll(), QString()};
    co_await _load(std::move(source));
}

QCoro::Task<> FakeAudioPlayer::_load(Source source) {
    playing = false;
    _position = std::chrono::milliseconds(0);
    if (holdLoads) {
        QPointer<FakeAudioPlayer> guard(this);
        co_await qCoro(this, &FakeAudioPlayer::_loadsReleased);
        if (!guard) {
            throw platform::AudioPlayerException(QStringLiteral("player gone"));
        }
    }
    if (refuseSources) {
        throw platform::AudioPlayerException(*refuseSources);
    }
    sources.append(std::move(source));
    _duration = sourceDuration;
    emit durationChanged(_duration.count());
}

void FakeAudioPlayer::releaseLoads() { emit _loadsReleased(); }

void FakeAudioPlayer::setReleaseMode(ReleaseMode value) {
    mode = value;
    log.append(value == ReleaseMode::Stop ? QStringLiteral("mode:stop") : QStringLiteral("mode:loop"));
}

void FakeAudioPlayer::setRate(double value) {
    rate = value;
    log.append(QStringLiteral("rate:") + QString::number(value));
}

void FakeAudioPlayer::setVolume(double value) {
    volume = value;
    log.append(QStringLiteral("volume:") + QString::number(value));
}

void FakeAudioPlayer::seek(std::chrono::milliseconds position) {
    log.append(QStringLiteral("seek:") + QString::number(position.count()));
    _position = position;
}

void FakeAudioPlayer::resume() {
    log.append(QStringLiteral("resume"));
    if (refuseResume) {
        throw platform::AudioPlayerException(*refuseResume);
    }
    playing = true;
}

void FakeAudioPlayer::pause() {
    log.append(QStringLiteral("pause"));
    playing = false;
}

void FakeAudioPlayer::stop() {
    log.append(QStringLiteral("stop"));
    playing = false;
    _position = std::chrono::milliseconds(0);
}

void FakeAudioPlayer::advanceTo(std::chrono::milliseconds position) {
    _position = position;
    emit positionChanged(position.count());
}

void FakeAudioPlayer::finish() {
    advanceTo(_duration);
    if (mode == ReleaseMode::Stop) {
        playing = false;
        emit completed();
    }
}

std::function<std::unique_ptr<platform::AudioPlayer>()> FakeAudioPlayers::factory() const {
    return [state = _state] {
        auto player = std::make_unique<FakeAudioPlayer>();
        if (state->configure) {
            state->configure(*player);
        }
        state->players.append(QPointer<FakeAudioPlayer>(player.get()));
        return std::unique_ptr<platform::AudioPlayer>(std::move(player));
    };
}

FakeAudioPlayer *FakeAudioPlayers::player(int index) const {
    return index < _state->players.size() ? _state->players.at(index).data() : nullptr;
}

} // namespace quorvane::testing
