#pragma once

#include "core/data/preferences_file.h"
#include "core/models/app_language.h"
#include "core/models/history_entry.h"
#include "core/theme/theme_mode.h"
#include "platform/clock.h"
#include "platform/standard_folders.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace quorvane {

// Typed access to the reader's preferences: settings.*, library.* and the removal of a plain session
// token left under account.token. Readers are synchronous over the values loaded when the store
// opened and give the defaults for missing keys, for values of another type, and for bad content of
// the JSON-carrying keys. Writers resolve to whether the file was written; callers may leave them
// unawaited. Copies share one preferences file.
class LocalStore {
public:
    // The file name of the preferences inside the per-user app-data folder.
    static inline const QString fileName = QStringLiteral("preferences.json");

    // Opens the preferences in `folder`. `clock` gives the time of history entries stored without one.
    static QCoro::Task<LocalStore> open(QString folder, std::shared_ptr<platform::Clock> clock = {});
    static QCoro::Task<LocalStore> open(const platform::StandardFolders &folders,
                                        std::shared_ptr<platform::Clock> clock = {});

    LocalStore(std::shared_ptr<PreferencesFile> preferences, std::shared_ptr<platform::Clock> clock = {});

    // The preferences file itself, for the other stores that keep their keys in it.
    const std::shared_ptr<PreferencesFile> &preferences() const { return _preferences; }

    AppLanguage readLanguage() const; // missing: Chinese; an unknown code: English
    QCoro::Task<bool> writeLanguage(AppLanguage language);

    ThemeMode readTheme() const; // "light", "dark"; anything else: System
    QCoro::Task<bool> writeTheme(ThemeMode mode);

    double readTextScale() const; // missing: 1.0
    QCoro::Task<bool> writeTextScale(double value);

    bool readOnboarded() const; // missing: false
    QCoro::Task<bool> writeOnboarded();
    QCoro::Task<bool> resetOnboarding();

    bool readNotifications() const; // missing: true
    QCoro::Task<bool> writeNotifications(bool value);

    bool readOffline() const; // missing: false
    QCoro::Task<bool> writeOffline(bool value);

    double readRate() const; // speech rate; missing: 1.0
    QCoro::Task<bool> writeRate(double value);

    // Language code → voice id, and language code → dialect id; bad content reads as empty.
    QMap<QString, QString> readVoiceSelections() const;
    QCoro::Task<bool> writeVoiceSelections(QMap<QString, QString> selections);
    QMap<QString, QString> readDialectSelections() const;
    QCoro::Task<bool> writeDialectSelections(QMap<QString, QString> selections);

    // Bookmarked article ids, an insertion-ordered set: a repeated id is kept once, at its first place.
    QStringList readBookmarks() const;
    QCoro::Task<bool> writeBookmarks(QStringList ids);

    // The reading history in stored order; bad items are skipped one by one.
    QList<HistoryEntry> readHistory() const;
    QCoro::Task<bool> writeHistory(QList<HistoryEntry> history);

    QStringList readSearches() const; // recent searches; missing: empty
    QCoro::Task<bool> writeSearches(QStringList searches);

    std::optional<QString> readAuthToken() const; // a plain token left by older versions
    QCoro::Task<bool> clearAuthToken();

private:
    QMap<QString, QString> readStringMap(QStringView key) const;
    QCoro::Task<bool> writeStringMap(QString key, QMap<QString, QString> map);

    std::shared_ptr<PreferencesFile> _preferences;
    std::shared_ptr<platform::Clock> _clock;
};

} // namespace quorvane
