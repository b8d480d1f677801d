#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <stdexcept>

namespace quorvane {

// A body that is not JSON at all.
class JsonParseException : public std::runtime_error {
public:
    explicit JsonParseException(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// A JSON value of the wrong type in a place that must hold one type (a list, a number, a text).
class JsonTypeException : public std::runtime_error {
public:
    explicit JsonTypeException(const QString &message) : std::runtime_error(message.toStdString()) {}
};

namespace json {

// Decodes the bytes as UTF-8 (whatever charset was declared) and parses them; throws JsonParseException.
// A number outside the range of a double reads as null, the default of whatever field holds it.
QJsonValue parse(const QByteArray &body);

// The value's text form: a text as it is, a whole number without decimals (2), other numbers in their
// shortest form (2.5), true/false, null as "null", lists and objects as compact JSON.
QString textForm(const QJsonValue &value);

// A number's text: a whole number within 64 bits as its exact decimal digits (1234567890123456789,
// 1000000000000000 for 1e15), any other number in its shortest form (2.5, 1e+300).
QString numberText(const QJsonValue &value);

// A number as a 64-bit integer: whole numbers exactly, fractions cut towards zero, numbers beyond the
// range held at its ends, not-a-number as 0.
qint64 clampedInteger(const QJsonValue &value);

// The member as text, or `fallback` when it is missing or null.
QString textOr(const QJsonObject &object, QLatin1StringView key, const QString &fallback = {});

// The member as a list; missing or null gives an empty list; any other type throws JsonTypeException.
QJsonArray listOrEmpty(const QJsonObject &object, QLatin1StringView key);

// Whether the value is a number equal to 0 (0.0 included).
bool isZero(const QJsonValue &value);

} // namespace json
} // namespace quorvane
