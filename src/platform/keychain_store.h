#pragma once

#include "platform/secure_store.h"

namespace quorvane::platform {

// The secure store on QtKeychain: entries under one service name in the system keychain. QtKeychain's
// plain-text fallback stays off, so without a keychain every operation fails instead of writing a file.
class KeychainStore final : public SecureStore {
public:
    explicit KeychainStore(QString service = QStringLiteral("Quorvane"));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    QString _service;
};

} // namespace quorvane::platform
