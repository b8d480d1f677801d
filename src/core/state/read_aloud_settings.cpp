#include "core/state/read_aloud_settings.h"

#include "core/async/detach.h"
#include "core/services/tts_api.h"
#include "core/state/read_aloud_controller.h"

#include <QFile>
#include <QJsonDocument>
#include <QPointer>

namespace quorvane {

ReadAloudSettings::ReadAloudSettings(LocalStore &store, TtsApiClient &api, ReadAloudController &controller,
                                     std::function<AppLanguage()> language, std::function<void()> notify,
                                     QObject *parent)
    : QObject(parent), _store(store), _api(api), _controller(controller), _language(std::move(language)),
      _notify(std::move(notify)) {
    // A rate outside the range the controller plays was stored by hand or by an older version.
    _speechRate = qBound(ReadAloudController::minSpeed, _store.readRate(), ReadAloudController::maxSpeed);
    _voiceSelections = _store.readVoiceSelections();
    _dialectSelections = _store.readDialectSelections();
    _controller.setSpeed(_speechRate);
    _syncReadAloud();
}

QString ReadAloudSettings::builtInVoice(const QString &languageCode) {
    static const QMap<QString, QString> voices{
        {QStringLiteral("zh-CN"), QStringLiteral("zh-bingtang")}, {QStringLiteral("en"), QStringLiteral("en-mia")},
        {QStringLiteral("ru"), QStringLiteral("ru-mia")},         {QStringLiteral("fr"), QStringLiteral("fr-chloe")},
        {QStringLiteral("de"), QStringLiteral("de-mia")},         {QStringLiteral("es"), QStringLiteral("es-chloe")},
        {QStringLiteral("ar"), QStringLiteral("ar-mia")},         {QStringLiteral("hi"), QStringLiteral("hi-moli")},
        {QStringLiteral("ja"), QStringLiteral("ja-moli")},        {QStringLiteral("ko"), QStringLiteral("ko-moli")},
        {QStringLiteral("ug"), QStringLiteral("ug-aman")},
    };
    return voices.value(languageCode, QStringLiteral("zh-bingtang"));
}

QCoro::Task<> ReadAloudSettings::refreshTtsCatalog() {
    if (_loading) {
        co_return;
    }
    _loading = true;
    _error.reset();
    _notify();

    QPointer<ReadAloudSettings> guard(this);
    std::optional<TtsCatalog> loaded;
    std::optional<QString> failure;
    try {
        loaded = co_await _api.fetchCatalog();
    } catch (const TtsApiException &error) {
        failure = error.message();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!guard) {
        co_return;
    }
    if (loaded) {
        _catalog = std::move(loaded);
    } else {
        _error = failure;
        if (!_catalog) {
            _loadFallbackCatalog();
        }
    }
    _normalizeSelections();
    _syncReadAloud();
    _loading = false;
    _notify();
}

void ReadAloudSettings::_loadFallbackCatalog() {
    QFile file(fallbackCatalogPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) {
        return;
    }
    try {
        _catalog = TtsCatalog::fromJson(document.object());
    } catch (const std::exception &) {
        // A broken packaged catalog leaves the built-in voices in charge.
    }
}

void ReadAloudSettings::_normalizeSelections() {
    if (!_catalog) {
        return;
    }
    for (const TtsLanguage &language : _catalog->languages) {
        if (language.voices.isEmpty()) {
            _voiceSelections.insert(language.code, language.defaultVoice);
        }
        if (language.dialects.isEmpty()) {
            _dialectSelections.remove(language.code);
        }
    }
    detach(_store.writeVoiceSelections(_voiceSelections), QStringLiteral("Saving the voice choices"));
    detach(_store.writeDialectSelections(_dialectSelections), QStringLiteral("Saving the dialect choices"));
}

std::optional<TtsLanguage> ReadAloudSettings::currentTtsLanguage() const {
    if (!_catalog) {
        return std::nullopt;
    }
    return _catalog->language(_code());
}

QString ReadAloudSettings::currentVoiceKey() const {
    const QString code = _code();
    const auto language = currentTtsLanguage();
    const auto chosen = _voiceSelections.constFind(code);
    if (language && chosen != _voiceSelections.constEnd()) {
        const auto voice = language->voice(*chosen);
        if (voice && voice->id == *chosen) {
            return *chosen;
        }
    }
    if (language) {
        return language->defaultVoice;
    }
    return builtInVoice(code);
}

std::optional<QString> ReadAloudSettings::currentDialectKey() const {
    const auto language = currentTtsLanguage();
    if (!language) {
        return _code() == QStringLiteral("zh-CN") ? std::optional<QString>(QStringLiteral("mandarin")) : std::nullopt;
    }
    const auto dialect = language->dialect(_dialectSelections.value(_code()));
    if (!dialect) {
        return std::nullopt;
    }
    return dialect->id;
}

std::optional<TtsVoice> ReadAloudSettings::currentTtsVoice() const {
    const auto language = currentTtsLanguage();
    if (!language) {
        return std::nullopt;
    }
    return language->voice(currentVoiceKey());
}

std::optional<TtsDialect> ReadAloudSettings::currentTtsDialect() const {
    const auto language = currentTtsLanguage();
    const auto key = currentDialectKey();
    if (!language || !key) {
        return std::nullopt;
    }
    return language->dialect(*key);
}

void ReadAloudSettings::selectTtsVoice(const QString &id) {
    const auto language = currentTtsLanguage();
    const auto voice = language ? language->voice(id) : std::nullopt;
    if (!voice) {
        return;
    }
    _voiceSelections.insert(_code(), voice->id);
    detach(_store.writeVoiceSelections(_voiceSelections), QStringLiteral("Saving the voice choices"));
    _syncReadAloud();
    _notify();
}

void ReadAloudSettings::selectTtsDialect(const QString &id) {
    const auto language = currentTtsLanguage();
    const auto dialect = language ? language->dialect(id) : std::nullopt;
    if (!dialect) {
        return;
    }
    _dialectSelections.insert(_code(), dialect->id);
    detach(_store.writeDialectSelections(_dialectSelections), QStringLiteral("Saving the dialect choices"));
    _syncReadAloud();
    _notify();
}

void ReadAloudSettings::setSpeechRate(double rate) {
    _speechRate = rate;
    _controller.setSpeed(rate);
    detach(_store.writeRate(rate), QStringLiteral("Saving the speech rate"));
    _notify();
}

void ReadAloudSettings::_syncReadAloud() { _controller.configure(currentVoiceKey(), currentDialectKey()); }

} // namespace quorvane
