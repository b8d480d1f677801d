/*
 * Settles the back-end address and the passkey domain from values compiled into the program.
 * resolve hands the build setting to resolveFrom, which trims it, tests it with
 * isAcceptableBackendAddress and otherwise falls back to defaultAddress. A refused setting is
 * logged as a warning, not thrown.
 */
#include "core/services/api_config.h"

#include <QDebug>
#include <QHostAddress>
#include <QUrl>

namespace quorvane {

bool isAcceptableBackendAddress(const QString &address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https") {
        return true;
    }
    if (scheme != u"http") {
        return false;
    }
    const QString host = url.host();
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress hostAddress(host);
    // QHostAddress reads numeric addresses only, so any other host name gives a null address and
    // is refused; that is why localhost is matched by name above.
    return !hostAddress.isNull() && hostAddress.isLoopback();
}

QString ApiConfig::defaultAddress() { return _trimSlash(QStringLiteral(QUORVANE_WEB_ADDRESS)); }

QString ApiConfig::passkeyDomain() {
    const QString setting = QStringLiteral(QUORVANE_PASSKEY_DOMAIN).trimmed().toLower();
    return setting.isEmpty() ? QUrl(defaultAddress()).host().toLower() : setting;
}

QString ApiConfig::resolve() { return resolveFrom(QStringLiteral(QUORVANE_API_BASE)); }

QString ApiConfig::resolveFrom(const QString &setting) {
    // Spaces go first, since a blank after the last "/" would hide that slash from _trimSlash.
    const QString address = _trimSlash(setting.trimmed());
    if (address.isEmpty()) {
        return defaultAddress();
    }
    if (!isAcceptableBackendAddress(address)) {
        qWarning().noquote() << "The back-end address" << address
                             << "is not https (or http to this machine); using" << defaultAddress();
        return defaultAddress();
    }
    return address;
}

QString ApiConfig::_trimSlash(QString address) {
    while (address.endsWith(u'/')) {
        address.chop(1);
    }
    return address;
}

} // namespace quorvane
