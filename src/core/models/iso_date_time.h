#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace quorvane {

// A date-time as ISO-8601 text carries it. QDateTime holds milliseconds; the microseconds below the
// millisecond (0–999) ride beside it so that a value read from text is written back unchanged.
struct IsoDateTime {
    QDateTime dateTime;
    int microsecond = 0;

    // Lenient ISO-8601: "T" or a blank between date and time, any number of fraction digits (those past
    // the sixth are dropped), "Z" or an offset (both read as UTC), or no zone (local time).
    static std::optional<IsoDateTime> parse(QStringView text);

    // Date, "T", time with milliseconds, then the three further microsecond digits when they are not
    // zero, then "Z" for a UTC time or nothing for a local time. Times in another zone are written in UTC.
    QString toString() const;

    friend bool operator==(const IsoDateTime &, const IsoDateTime &) = default;
};

// The ISO-8601 text of a time and its microseconds (see IsoDateTime::toString).
QString formatIsoDateTime(const QDateTime &dateTime, int microsecond = 0);

} // namespace quorvane
