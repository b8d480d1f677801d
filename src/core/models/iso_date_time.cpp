#include "core/models/iso_date_time.h"

#include <QRegularExpression>

namespace quorvane {

namespace {

// The seconds and their fraction: Qt reads only milliseconds (and rounds), so the fraction is cut
// to three digits before Qt sees it and the next three are kept as microseconds.
const QRegularExpression &fractionPattern() {
    static const QRegularExpression pattern(QStringLiteral(R"((\d{2}:\d{2}:\d{2})[.,](\d+))"));
    return pattern;
}

} // namespace

std::optional<IsoDateTime> IsoDateTime::parse(QStringView text) {
    QString normalized = text.trimmed().toString();
    int microsecond = 0;
    const QRegularExpressionMatch match = fractionPattern().match(normalized);
    if (match.hasMatch()) {
        const QString digits = match.captured(2);
        const QString millis = digits.left(3);
        const QString micros = digits.mid(3, 3).leftJustified(3, u'0');
        microsecond = micros.toInt();
        normalized.replace(match.capturedStart(), match.capturedLength(),
                           match.captured(1) + u'.' + millis);
    }
    QDateTime parsed = QDateTime::fromString(normalized, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        return std::nullopt;
    }
    if (parsed.timeSpec() == Qt::OffsetFromUTC || parsed.timeSpec() == Qt::TimeZone) {
        parsed = parsed.toUTC();
    }
    return IsoDateTime{parsed, microsecond};
}

QString IsoDateTime::toString() const { return formatIsoDateTime(dateTime, microsecond); }

QString formatIsoDateTime(const QDateTime &dateTime, int microsecond) {
    const bool local = dateTime.timeSpec() == Qt::LocalTime;
    const QDateTime shown = local ? dateTime : dateTime.toUTC();
    const QDate date = shown.date();
    const QTime time = shown.time();
    QString text = QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d.%03d", date.year(), date.month(), date.day(),
                                     time.hour(), time.minute(), time.second(), time.msec());
    if (microsecond > 0 && microsecond < 1000) {
        text += QString::asprintf("%03d", microsecond);
    }
    if (!local) {
        text += u'Z';
    }
    return text;
}

} // namespace quorvane
