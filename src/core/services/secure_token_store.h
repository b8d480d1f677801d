#pragma once

#include "platform/secure_store.h"

#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace quorvane {

// The session token between runs, in the system keychain under one key and never in the preferences.
// None of its operations throws: an unavailable keychain reads as no token, a failed write answers
// false, and a failed removal is silent, so the reader stays signed in for this run only.
class SecureTokenStore {
public:
    static inline const QString key = QStringLiteral("quorvane.auth.token");

    // `store` may be none (no keychain on this system).
    explicit SecureTokenStore(std::shared_ptr<platform::SecureStore> store) : _store(std::move(store)) {}

    // The stored token trimmed; none when there is none, when it is blank, or on any failure.
    QCoro::Task<std::optional<QString>> read();
    // Stores the token unchanged; whether the keychain took it.
    QCoro::Task<bool> write(QString token);
    // Removes the token; failures are ignored.
    QCoro::Task<> remove();

private:
    std::shared_ptr<platform::SecureStore> _store;
};

} // namespace quorvane
