#include "platform/address_scope.h"

#include <QHostAddress>

#include <array>

namespace quorvane::platform {

namespace {

bool isPrivateAddress(const QHostAddress &address) {
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped) {
        const QHostAddress ipv4(v4);
        static const std::array<std::pair<QHostAddress, int>, 7> kRanges{{
            {QHostAddress(QStringLiteral("0.0.0.0")), 8},
            {QHostAddress(QStringLiteral("10.0.0.0")), 8},
            {QHostAddress(QStringLiteral("100.64.0.0")), 10},
            {QHostAddress(QStringLiteral("127.0.0.0")), 8},
            {QHostAddress(QStringLiteral("169.254.0.0")), 16},
            {QHostAddress(QStringLiteral("172.16.0.0")), 12},
            {QHostAddress(QStringLiteral("192.168.0.0")), 16},
        }};
        for (const auto &[network, prefix] : kRanges) {
            if (ipv4.isInSubnet(network, prefix)) {
                return true;
            }
        }
        return false;
    }
    static const std::array<std::pair<QHostAddress, int>, 3> kRanges6{{
        {QHostAddress(QStringLiteral("fc00::")), 7},
        {QHostAddress(QStringLiteral("fe80::")), 10},
        {QHostAddress(QStringLiteral("fec0::")), 10},
    }};
    if (address.isLoopback() || address == QHostAddress(QHostAddress::AnyIPv6)) {
        return true;
    }
    for (const auto &[network, prefix] : kRanges6) {
        if (address.isInSubnet(network, prefix)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool isPrivateHost(const QUrl &url) {
    QString host = url.host().toLower();
    if (host.endsWith(QLatin1Char('.'))) {
        host.chop(1);
    }
    if (host == QLatin1String("localhost") || host.endsWith(QLatin1String(".localhost"))) {
        return true;
    }
    QHostAddress address;
    return address.setAddress(host) && isPrivateAddress(address);
}

} // namespace quorvane::platform
