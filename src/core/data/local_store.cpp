#include "core/data/local_store.h"

#include "core/services/json_values.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>

namespace quorvane {

namespace {

namespace key {
const QString language = QStringLiteral("settings.language");
const QString theme = QStringLiteral("settings.theme");
const QString textScale = QStringLiteral("settings.textScale");
const QString onboarded = QStringLiteral("settings.onboarded");
const QString notifications = QStringLiteral("settings.notifications");
const QString offline = QStringLiteral("settings.offline");
const QString rate = QStringLiteral("settings.rate");
const QString voiceSelections = QStringLiteral("settings.ttsVoiceSelections");
const QString dialectSelections = QStringLiteral("settings.ttsDialectSelections");
const QString bookmarks = QStringLiteral("library.bookmarks");
const QString history = QStringLiteral("library.history");
const QString searches = QStringLiteral("library.searches");
const QString authToken = QStringLiteral("account.token");
} // namespace key

// A JSON member as text: texts as they are, whole numbers as their exact digits (2 gives "2"), other
// numbers in their shortest form, null as
// "null", true and false, objects and arrays as compact JSON.
QString jsonValueAsText(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return json::numberText(value);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("null");
}

} // namespace

LocalStore::LocalStore(std::shared_ptr<PreferencesFile> preferences, std::shared_ptr<platform::Clock> clock)
    : _preferences(std::move(preferences)),
      _clock(clock ? std::move(clock) : std::make_shared<platform::SystemClock>()) {}

QCoro::Task<LocalStore> LocalStore::open(QString folder, std::shared_ptr<platform::Clock> clock) {
    auto preferences = co_await PreferencesFile::open(QDir(folder).filePath(fileName));
    co_return LocalStore(std::move(preferences), std::move(clock));
}

QCoro::Task<LocalStore> LocalStore::open(const platform::StandardFolders &folders, std::shared_ptr<platform::Clock> clock) {
    // Not a coroutine: the folders are read now, so nothing refers to them after this returns.
    return open(folders.appData(), std::move(clock));
}

AppLanguage LocalStore::readLanguage() const {
    const std::optional<QString> code = _preferences->text(key::language);
    return code ? AppLanguage::fromCode(QStringView(*code)) : AppLanguage::fromCode(std::nullopt);
}

QCoro::Task<bool> LocalStore::writeLanguage(AppLanguage language) { return _preferences->setText(key::language, language.code()); }

ThemeMode LocalStore::readTheme() const { return themeModeFromName(_preferences->text(key::theme).value_or(QString())); }

QCoro::Task<bool> LocalStore::writeTheme(ThemeMode mode) { return _preferences->setText(key::theme, themeModeName(mode)); }

double LocalStore::readTextScale() const { return _preferences->number(key::textScale).value_or(1.0); }
QCoro::Task<bool> LocalStore::writeTextScale(double value) { return _preferences->setDouble(key::textScale, value); }

bool LocalStore::readOnboarded() const { return _preferences->boolean(key::onboarded).value_or(false); }
QCoro::Task<bool> LocalStore::writeOnboarded() { return _preferences->setBool(key::onboarded, true); }
QCoro::Task<bool> LocalStore::resetOnboarding() { return _preferences->remove(key::onboarded); }

bool LocalStore::readNotifications() const { return _preferences->boolean(key::notifications).value_or(true); }
QCoro::Task<bool> LocalStore::writeNotifications(bool value) { return _preferences->setBool(key::notifications, value); }

bool LocalStore::readOffline() const { return _preferences->boolean(key::offline).value_or(false); }
QCoro::Task<bool> LocalStore::writeOffline(bool value) { return _preferences->setBool(key::offline, value); }

double LocalStore::readRate() const { return _preferences->number(key::rate).value_or(1.0); }
QCoro::Task<bool> LocalStore::writeRate(double value) { return _preferences->setDouble(key::rate, value); }

QMap<QString, QString> LocalStore::readVoiceSelections() const { return readStringMap(key::voiceSelections); }
QCoro::Task<bool> LocalStore::writeVoiceSelections(QMap<QString, QString> selections) {
    return writeStringMap(key::voiceSelections, std::move(selections));
}

QMap<QString, QString> LocalStore::readDialectSelections() const { return readStringMap(key::dialectSelections); }
QCoro::Task<bool> LocalStore::writeDialectSelections(QMap<QString, QString> selections) {
    return writeStringMap(key::dialectSelections, std::move(selections));
}

QStringList LocalStore::readBookmarks() const {
    QStringList ids = _preferences->textList(key::bookmarks).value_or(QStringList());
    ids.removeDuplicates();
    return ids;
}

QCoro::Task<bool> LocalStore::writeBookmarks(QStringList ids) {
    ids.removeDuplicates();
    return _preferences->setTextList(key::bookmarks, std::move(ids));
}

QList<HistoryEntry> LocalStore::readHistory() const {
    const QStringList stored = _preferences->textList(key::history).value_or(QStringList());
    const QDateTime now = _clock->now();
    QList<HistoryEntry> history;
    history.reserve(stored.size());
    for (const QString &item : stored) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(item.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            continue;
        }
        if (std::optional<HistoryEntry> entry = HistoryEntry::fromJson(document.object(), now)) {
            history.append(std::move(*entry));
        }
    }
    return history;
}

QCoro::Task<bool> LocalStore::writeHistory(QList<HistoryEntry> history) {
    QStringList items;
    items.reserve(history.size());
    for (const HistoryEntry &entry : history) {
        items.append(QString::fromUtf8(QJsonDocument(entry.toJson()).toJson(QJsonDocument::Compact)));
    }
    return _preferences->setTextList(key::history, std::move(items));
}

QStringList LocalStore::readSearches() const { return _preferences->textList(key::searches).value_or(QStringList()); }
QCoro::Task<bool> LocalStore::writeSearches(QStringList searches) {
    return _preferences->setTextList(key::searches, std::move(searches));
}

std::optional<QString> LocalStore::readAuthToken() const { return _preferences->text(key::authToken); }
QCoro::Task<bool> LocalStore::clearAuthToken() { return _preferences->remove(key::authToken); }

QMap<QString, QString> LocalStore::readStringMap(QStringView key) const {
    const QString stored = _preferences->text(key).value_or(QString());
    if (stored.isEmpty()) {
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return {};
    }
    QMap<QString, QString> map;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        map.insert(it.key(), jsonValueAsText(it.value()));
    }
    return map;
}

QCoro::Task<bool> LocalStore::writeStringMap(QString key, QMap<QString, QString> map) {
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        object.insert(it.key(), it.value());
    }
    return _preferences->setText(key, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

} // namespace quorvane
