/*
 * Each operation is a coroutine that first checks for a store, then awaits a single keychain call
 * inside a try block, so a missing store and a thrown error end in the same quiet answer.
 */
#include "core/services/secure_token_store.h"

namespace quorvane {

QCoro::Task<std::optional<QString>> SecureTokenStore::read() {
    if (!_store) {
        co_return std::nullopt;
    }
    std::optional<QString> value;
    try {
        value = co_await _store->read(key);
    } catch (...) {
        co_return std::nullopt;
    }
    if (!value) {
        co_return std::nullopt;
    }
    // A stored value of spaces or line breaks alone trims to nothing and counts as no token, so
    // callers never receive an empty one.
    const QString token = value->trimmed();
    if (token.isEmpty()) {
        co_return std::nullopt;
    }
    co_return token;
}

QCoro::Task<bool> SecureTokenStore::write(QString token) {
    if (!_store) {
        co_return false;
    }
    try {
        co_await _store->write(key, token);
    } catch (...) {
        co_return false;
    }
    co_return true;
}

QCoro::Task<> SecureTokenStore::remove() {
    if (!_store) {
        co_return;
    }
    try {
        co_await _store->remove(key);
    } catch (...) {
        // A token that cannot be removed is not reported; the session ends either way.
    }
}

} // namespace quorvane
