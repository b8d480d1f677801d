#include "silent_audio_player.h"

namespace quorvane::tools {

QCoro::Task<> SilentAudioPlayer::setSourceBytes(QByteArray, QString) {
    _playing = false;
    emit durationChanged(duration().count());
    co_return;
}

QCoro::Task<> SilentAudioPlayer::setSourceFile(QString) {
    _playing = false;
    emit durationChanged(duration().count());
    co_return;
}

} // namespace quorvane::tools
