// AppState: the online radio, its playlist and its restart after a change of language.

#include "core/state/app_state.h"

namespace quorvane {

void AppState::_makeRadio() {
    _radio = std::make_unique<OnlineRadioController>([this] { return todayNews(); }, [this] { return _language; },
                                                     *_readAloud, _platform.newAudioPlayer);
    connect(_radio.get(), &OnlineRadioController::changed, this, &AppState::changed);
    connect(&_radio->music(), &RadioMusicController::changed, this, &AppState::changed);
}

void AppState::_stopRadioForLanguageChange() {
    // The programme was made of the old language's stories: it starts afresh once the new ones are in.
    if (_radio->active()) {
        _radioRestartPending = true;
        _radio->stop();
    }
}

QCoro::Task<> AppState::_restartRadioIfPending() {
    if (_radioRestartPending) {
        _radioRestartPending = false;
        co_await _radio->start();
    }
}

} // namespace quorvane
