#pragma once

#include "core/data/local_store.h"
#include "core/models/app_language.h"
#include "core/models/tts_catalog.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace quorvane {

class ReadAloudController;
class TtsApiClient;

// The reader's read-aloud choices, kept for the application state: the voice catalog, the chosen voice
// and dialect per interface language and the speech rate. Turns them into the voice and dialect keys the
// read-aloud controller speaks with, and keeps the controller configured. The state forwards to it;
// every change is announced through the state's notify callback.
class ReadAloudSettings final : public QObject {
    Q_OBJECT

public:
    // The packaged catalog used when the service cannot be reached.
    static inline const QString fallbackCatalogPath = QStringLiteral(":/data/tts_catalog.json");

    ReadAloudSettings(LocalStore &store, TtsApiClient &api, ReadAloudController &controller,
                      std::function<AppLanguage()> language, std::function<void()> notify, QObject *parent = nullptr);

    const std::optional<TtsCatalog> &ttsCatalog() const { return _catalog; }
    bool ttsCatalogLoading() const { return _loading; }
    const std::optional<QString> &ttsCatalogError() const { return _error; }
    const QMap<QString, QString> &voiceSelections() const { return _voiceSelections; }
    const QMap<QString, QString> &dialectSelections() const { return _dialectSelections; }
    double speechRate() const { return _speechRate; }

    // Loads the catalog (one load at a time). A failure keeps its text in ttsCatalogError and brings in
    // the packaged catalog when none is held yet; it is never thrown.
    QCoro::Task<> refreshTtsCatalog();

    std::optional<TtsLanguage> currentTtsLanguage() const;
    QString currentVoiceKey() const;
    std::optional<QString> currentDialectKey() const;
    std::optional<TtsVoice> currentTtsVoice() const;
    std::optional<TtsDialect> currentTtsDialect() const;

    void selectTtsVoice(const QString &id);
    void selectTtsDialect(const QString &id);
    void setSpeechRate(double rate);

    // The voice for a language code when the catalog names none.
    static QString builtInVoice(const QString &languageCode);

    void _syncReadAloud();
    void _normalizeSelections();
    void _loadFallbackCatalog();

private:
    QString _code() const { return _language().code(); }

    LocalStore &_store;
    TtsApiClient &_api;
    ReadAloudController &_controller;
    std::function<AppLanguage()> _language;
    std::function<void()> _notify;

    std::optional<TtsCatalog> _catalog;
    bool _loading = false;
    std::optional<QString> _error;
    QMap<QString, QString> _voiceSelections;
    QMap<QString, QString> _dialectSelections;
    double _speechRate = 1.0;
};

} // namespace quorvane
