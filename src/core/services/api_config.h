#pragma once

#include <QString>

namespace quorvane {

// The back end's base address, fixed at build time (CMake cache variable QUORVANE_API_BASE); when the
// build sets none, the product's own web address.
class ApiConfig {
public:
    ApiConfig() = delete;

    // The base address without a trailing "/".
    static QString resolve();
    // The same rules for a given setting: trimmed, trailing "/" removed; a setting that leaves nothing,
    // is not an absolute http(s) address with a host, or asks for plain http to a host other than this
    // machine falls back to the default address.
    static QString resolveFrom(const QString &setting);

    static QString defaultAddress();

    // The relying party passkeys are made and used for (CMake cache variable QUORVANE_PASSKEY_DOMAIN),
    // lower-case; when the build sets none, the host of the product's web address.
    static QString passkeyDomain();

    // Every trailing "/" removed; an address of only slashes becomes empty.
    static QString _trimSlash(QString address);
};

// Whether `address` may be used for back-end traffic: https anywhere, plain http only to loopback.
bool isAcceptableBackendAddress(const QString &address);

} // namespace quorvane
