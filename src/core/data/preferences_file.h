#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>

namespace quorvane {

// The per-user preferences: values by key (text, bool, double or list of texts) kept in one JSON
// object file. The file is read once when opened; every change rewrites it atomically (QSaveFile), so
// a crash leaves either the old or the new file under the final name, never a half-written one.
//
// A file that cannot be read or is not a JSON object reads as empty. It stays untouched until the
// first write, which first moves it aside as "<name>.bad" (or "<name>.bad.2", … when taken); if it
// cannot be moved aside the write fails rather than destroy it.
//
// The file is readable by its owner only (0600), and a folder it creates too (0700). Temporary files
// that a crash left behind in the middle of a save are removed when the file is opened.
//
// Shared by everything that stores preferences (the typed LocalStore, the offline copies).
class PreferencesFile {
public:
    explicit PreferencesFile(QString path);

    // Opens the file at `path` (missing is fine: it is created by the first write).
    static QCoro::Task<std::shared_ptr<PreferencesFile>> open(QString path);

    const QString &path() const { return _path; }

    // Each reader gives none when the key is missing or holds a value of another type.
    std::optional<QString> text(QStringView key) const;
    std::optional<bool> boolean(QStringView key) const;
    std::optional<double> number(QStringView key) const;
    std::optional<QStringList> textList(QStringView key) const; // the texts of a list; other items are skipped
    bool contains(QStringView key) const { return _values.contains(key); }

    // Each writer changes the value at once and resolves to whether the file was written.
    QCoro::Task<bool> setText(QString key, QString value);
    QCoro::Task<bool> setBool(QString key, bool value);
    QCoro::Task<bool> setDouble(QString key, double value);
    QCoro::Task<bool> setTextList(QString key, QStringList value);
    QCoro::Task<bool> remove(QString key);

private:
    void load();
    void removeStaleTemporaries() const;
    bool store(const QString &key, const QJsonValue &value);
    bool moveBadFileAside();
    bool writeFile();

    QString _path;
    QJsonObject _values;
    bool _badFileOnDisk = false; // the file holds content we could not read; keep it before writing
};

} // namespace quorvane
