#pragma once

#include "platform/platform.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace quorvane::testing {

class FakeClock final : public platform::Clock {
public:
    explicit FakeClock(QDateTime now = QDateTime(QDate(2026, 3, 14), QTime(9, 30))) : _now(std::move(now)) {}
    QDateTime now() const override { return _now; }
    void set(QDateTime now) { _now = std::move(now); }
    void advanceSeconds(qint64 seconds) { _now = _now.addSecs(seconds); }

private:
    QDateTime _now;
};

// Folders inside one temporary directory that disappears with the object.
class FakeFolders final : public platform::StandardFolders {
public:
    FakeFolders();
    QString appData() const override;
    QString cache() const override;
    QString temporary() const override;
    QString root() const { return _root.path(); }

private:
    QString sub(const QString &name) const;
    QTemporaryDir _root;
};

class FakeUrlOpener final : public platform::UrlOpener {
public:
    bool open(const QUrl &url) override {
        opened.append(url);
        return result;
    }
    QList<QUrl> opened;
    bool result = true;
};

class FakeClipboard final : public platform::Clipboard {
public:
    void setText(const QString &text) override { _text = text; }
    QString text() const override { return _text; }

private:
    QString _text;
};

// The system keychain as a map. With `available` false every operation fails, as on a system without
// a keychain; `writes` counts the writes that were asked for.
class FakeSecureStore final : public platform::SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    QMap<QString, QString> entries;
    bool available = true;
    int writes = 0;
};

// A platform of fakes, with the real HTTP transport (tests talk to FakeBackEnd over loopback).
struct FakePlatform {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakeFolders> folders = std::make_shared<FakeFolders>();
    std::shared_ptr<FakeUrlOpener> urlOpener = std::make_shared<FakeUrlOpener>();
    std::shared_ptr<FakeClipboard> clipboard = std::make_shared<FakeClipboard>();
    std::shared_ptr<FakeSecureStore> secureStore = std::make_shared<FakeSecureStore>();

    platform::Platform platform() const;
};

} // namespace quorvane::testing
