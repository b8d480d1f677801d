#include "core/data/preferences_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QDateTime>
#include <QSaveFile>

#include <algorithm>

namespace quorvane {

namespace {

constexpr QFile::Permissions kFileMode = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kFolderMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
// A save still under way in another instance is younger than this.
constexpr qint64 kStaleTemporarySeconds = 60;

// Whether `name` is one of QSaveFile's temporary names for `fileName`: the name, a dot, six letters
// or digits.
bool isTemporaryName(const QString &name, const QString &fileName) {
    if (name.size() != fileName.size() + 7 || !name.startsWith(fileName + QLatin1Char('.'))) {
        return false;
    }
    const QStringView suffix = QStringView(name).sliced(fileName.size() + 1);
    return std::all_of(suffix.begin(), suffix.end(),
                       [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

} // namespace

PreferencesFile::PreferencesFile(QString path) : _path(std::move(path)) {
    removeStaleTemporaries();
    load();
}

void PreferencesFile::removeStaleTemporaries() const {
    const QFileInfo info(_path);
    const QDir folder = info.absoluteDir();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QStringList candidates = folder.entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    for (const QString &name : candidates) {
        const QFileInfo candidate(folder.filePath(name));
        if (isTemporaryName(name, info.fileName()) &&
            candidate.lastModified().toUTC().secsTo(now) > kStaleTemporarySeconds) {
            QFile::remove(candidate.filePath());
        }
    }
}

QCoro::Task<std::shared_ptr<PreferencesFile>> PreferencesFile::open(QString path) {
    co_return std::make_shared<PreferencesFile>(std::move(path));
}

void PreferencesFile::load() {
    QFile file(_path);
    if (!file.exists()) {
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Preferences %s cannot be read (%s); starting empty", qPrintable(_path), qPrintable(file.errorString()));
        _badFileOnDisk = true;
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning("Preferences %s are not a JSON object; starting empty", qPrintable(_path));
        _badFileOnDisk = true;
        return;
    }
    _values = document.object();
}

std::optional<QString> PreferencesFile::text(QStringView key) const {
    const QJsonValue value = _values.value(key);
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

std::optional<bool> PreferencesFile::boolean(QStringView key) const {
    const QJsonValue value = _values.value(key);
    return value.isBool() ? std::optional(value.toBool()) : std::nullopt;
}

std::optional<double> PreferencesFile::number(QStringView key) const {
    const QJsonValue value = _values.value(key);
    return value.isDouble() ? std::optional(value.toDouble()) : std::nullopt;
}

std::optional<QStringList> PreferencesFile::textList(QStringView key) const {
    const QJsonValue value = _values.value(key);
    if (!value.isArray()) {
        return std::nullopt;
    }
    QStringList result;
    for (const QJsonValue &item : value.toArray()) {
        if (item.isString()) {
            result.append(item.toString());
        }
    }
    return result;
}

QCoro::Task<bool> PreferencesFile::setText(QString key, QString value) { co_return store(key, value); }
QCoro::Task<bool> PreferencesFile::setBool(QString key, bool value) { co_return store(key, value); }
QCoro::Task<bool> PreferencesFile::setDouble(QString key, double value) { co_return store(key, value); }

QCoro::Task<bool> PreferencesFile::setTextList(QString key, QStringList value) {
    co_return store(key, QJsonArray::fromStringList(value));
}

QCoro::Task<bool> PreferencesFile::remove(QString key) {
    _values.remove(key);
    co_return writeFile();
}

bool PreferencesFile::store(const QString &key, const QJsonValue &value) {
    _values.insert(key, value);
    return writeFile();
}

bool PreferencesFile::moveBadFileAside() {
    if (!QFileInfo::exists(_path)) {
        return true;
    }
    QString aside = _path + QStringLiteral(".bad");
    for (int n = 2; QFileInfo::exists(aside); ++n) {
        aside = _path + QStringLiteral(".bad.") + QString::number(n);
    }
    if (!QFile::rename(_path, aside)) {
        qWarning("Preferences %s cannot be moved aside; they are not overwritten", qPrintable(_path));
        return false;
    }
    qWarning("Unreadable preferences kept as %s", qPrintable(aside));
    return true;
}

bool PreferencesFile::writeFile() {
    if (_badFileOnDisk) {
        if (!moveBadFileAside()) {
            return false;
        }
        _badFileOnDisk = false;
    }
    // The file can hold a session token: only its owner may read it or list its folder.
    const QString folder = QFileInfo(_path).absolutePath();
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder)) {
        QFile::setPermissions(folder, kFolderMode);
    }
    QSaveFile file(_path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kFileMode)) {
        qWarning("Preferences %s cannot be written: %s", qPrintable(_path), qPrintable(file.errorString()));
        return false;
    }
    file.write(QJsonDocument(_values).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        qWarning("Preferences %s cannot be written: %s", qPrintable(_path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace quorvane
