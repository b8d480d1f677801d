#pragma once

#include <QUrl>

namespace quorvane::platform {

// Whether the address's host is this machine or a private network: loopback, RFC 1918 and shared
// address space, link-local, unique-local IPv6, "localhost" and its subdomains. Host names are judged by
// their text only (no name lookup).
bool isPrivateHost(const QUrl &url);

} // namespace quorvane::platform
