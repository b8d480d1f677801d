/*
 * Formats plain numbers as the short texts for the settings rows; the functions share no state and
 * don't depend on one another.
 */
#include "ui/features/profile/profile_values.h"

#include <QLocale>

#include <cmath>

namespace quorvane::ui {

QString textSizeValue(double textScale) { return textScale > 1.05 ? QStringLiteral("Aa+") : QStringLiteral("Aa"); }

QString speedValue(double rate) {
    // The shortest form that gives the rate back, never fewer than one decimal (C locale: always a point).
    QString text = QString::number(rate, 'g', 15);
    // Format 'g' drops trailing zeros, so 1 arrives as "1" and gets ".0", while 1.25 and exponent
    // forms pass unchanged.
    if (!text.contains(u'.') && !text.contains(u'e')) {
        text += QStringLiteral(".0");
    }
    return text + u'x';
}

QString unreadValue(int unreadCount) {
    return unreadCount <= 0 ? QStringLiteral("已读") : QString::number(unreadCount) + QStringLiteral(" 条未读");
}

QString cacheSizeText(qint64 bytes) {
    if (bytes <= 0) {
        return QStringLiteral("0 MB");
    }
    constexpr double kMegabyte = 1024.0 * 1024.0;
    // Rounding in tenths before splitting lets a carry reach the megabytes: 1.96 MB gives 20
    // tenths, hence "2 MB".
    const double tenths = std::max(1.0, std::round(double(bytes) / kMegabyte * 10));
    const qint64 whole = qint64(tenths) / 10;
    const qint64 fraction = qint64(tenths) % 10;
    return fraction == 0 ? QStringLiteral("%1 MB").arg(whole) : QStringLiteral("%1.%2 MB").arg(whole).arg(fraction);
}

} // namespace quorvane::ui
