#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>
#include <stdexcept>

namespace quorvane::platform {

// The secure store could not be reached or refused the operation. Its text never holds a stored value.
class SecureStoreException : public std::runtime_error {
public:
    explicit SecureStoreException(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The operating system's per-user secret store (Secret Service on Linux, the Credential Manager on
// Windows): text values under keys. Failures throw SecureStoreException; there is no plain-text
// fallback.
class SecureStore {
public:
    virtual ~SecureStore() = default;
    // The value under `key`, or none when no entry exists.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    // Removing a key that has no entry is no failure.
    virtual QCoro::Task<> remove(QString key) = 0;
};

} // namespace quorvane::platform
