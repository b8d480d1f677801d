#pragma once

#include "core/async/completion.h"

#include "fake_audio_player.h"

#include "platform/platform.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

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
    // When set, reads wait for it, like a keychain that answers late or waits to be unlocked.
    std::optional<Completion<>> readsHeldUntil;
};

// The save dialog answering at once with `answer` (none: cancelled), after calling `onAsk`.
class FakeSaveDialog final : public platform::SaveDialog {
public:
    QCoro::Task<std::optional<QString>> chooseSavePath(Request request) override {
        requests.append(request);
        if (onAsk) {
            onAsk();
        }
        co_return answer;
    }
    QList<Request> requests;
    std::optional<QString> answer;
    std::function<void()> onAsk;
};

// Records the files it is asked to print; fails with `error` when one is set, and hands the file on to
// `forwardTo` when one is given (the real print action, with a stand-in command on PATH).
class FakePrintAction final : public platform::PrintAction {
public:
    QCoro::Task<> printFile(QString path) override {
        printed.append(path);
        if (!error.isEmpty()) {
            throw platform::PrintActionException(error);
        }
        if (forwardTo) {
            co_await forwardTo->printFile(path);
        }
    }
    QStringList printed;
    QString error;
    std::shared_ptr<platform::PrintAction> forwardTo;
};

// A platform of fakes, with the real HTTP transport (tests talk to FakeBackEnd over loopback).
struct FakePlatform {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakeFolders> folders = std::make_shared<FakeFolders>();
    std::shared_ptr<FakeUrlOpener> urlOpener = std::make_shared<FakeUrlOpener>();
    std::shared_ptr<FakeClipboard> clipboard = std::make_shared<FakeClipboard>();
    std::shared_ptr<FakeSecureStore> secureStore = std::make_shared<FakeSecureStore>();
    std::shared_ptr<FakeSaveDialog> saveDialog = std::make_shared<FakeSaveDialog>();
    std::shared_ptr<FakePrintAction> printAction = std::make_shared<FakePrintAction>();
    std::shared_ptr<FakeAudioPlayers> audio = std::make_shared<FakeAudioPlayers>();

    platform::Platform platform() const;
};

} // namespace quorvane::testing
