#include "core/services/json_values.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <QVariant>

#include <cmath>
#include <limits>

namespace quorvane::json {

namespace {

bool isNumberByte(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// The JSON text with every number a double cannot hold (1e400, 1e-400, thousands of digits) written as
// null, so that such a value reads as its field's default instead of failing the whole document. Only
// strings are stepped over; the structure is left to the parser.
QByteArray nullOutOfRangeNumbers(const QByteArray &text) {
    QByteArray result;
    result.reserve(text.size());
    bool inString = false;
    for (qsizetype i = 0; i < text.size();) {
        const char c = text.at(i);
        if (inString) {
            result.append(c);
            if (c == '\\' && i + 1 < text.size()) {
                result.append(text.at(i + 1));
                i += 2;
                continue;
            }
            inString = c != '"';
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            result.append(c);
            ++i;
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            qsizetype end = i;
            while (end < text.size() && isNumberByte(text.at(end))) {
                ++end;
            }
            const QByteArray token = text.mid(i, end - i);
            bool ok = false;
            const double value = token.toDouble(&ok);
            result.append(ok && std::isfinite(value) ? token : QByteArray("null"));
            i = end;
            continue;
        }
        result.append(c);
        ++i;
    }
    return result;
}

} // namespace

QJsonValue parse(const QByteArray &body) {
    // The parser wants a document; wrapping the body in a list accepts every JSON value at the top.
    QByteArray wrapped = '[' + QString::fromUtf8(body).toUtf8() + ']';
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(wrapped, &error);
    if (error.error == QJsonParseError::IllegalNumber) {
        wrapped = nullOutOfRangeNumbers(wrapped);
        document = QJsonDocument::fromJson(wrapped, &error);
    }
    if (error.error != QJsonParseError::NoError || document.array().size() != 1) {
        throw JsonParseException(QStringLiteral("The answer is not JSON: %1").arg(error.errorString()));
    }
    return document.array().first();
}

QString numberText(const QJsonValue &value) {
    // The parser keeps a whole number that fits 64 bits as that integer: its digits, exactly.
    const QVariant exact = value.toVariant();
    if (exact.typeId() == QMetaType::LongLong) {
        return QString::number(exact.toLongLong());
    }
    const double number = value.toDouble();
    // Whole doubles within 64 bits (written 1e15 or 2.0) are integers too; the bounds are 2^63 exactly.
    constexpr double kLimit = 9223372036854775808.0;
    if (std::isfinite(number) && number == std::trunc(number) && number >= -kLimit && number < kLimit) {
        return QString::number(qint64(number));
    }
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

qint64 clampedInteger(const QJsonValue &value) {
    const QVariant exact = value.toVariant();
    if (exact.typeId() == QMetaType::LongLong) {
        return exact.toLongLong();
    }
    const double number = std::trunc(value.toDouble());
    if (std::isnan(number)) {
        return 0;
    }
    constexpr double kLimit = 9223372036854775808.0;
    if (number >= kLimit) {
        return std::numeric_limits<qint64>::max();
    }
    if (number < -kLimit) {
        return std::numeric_limits<qint64>::min();
    }
    return qint64(number);
}

QString textForm(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return numberText(value);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QStringLiteral("null");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return {};
}

QString textOr(const QJsonObject &object, QLatin1StringView key, const QString &fallback) {
    const QJsonValue value = object.value(key);
    if (value.isNull() || value.isUndefined()) {
        return fallback;
    }
    return textForm(value);
}

QJsonArray listOrEmpty(const QJsonObject &object, QLatin1StringView key) {
    const QJsonValue value = object.value(key);
    if (value.isNull() || value.isUndefined()) {
        return {};
    }
    if (!value.isArray()) {
        throw JsonTypeException(QStringLiteral("\"%1\" must be a list").arg(key));
    }
    return value.toArray();
}

bool isZero(const QJsonValue &value) { return value.isDouble() && value.toDouble() == 0.0; }

} // namespace quorvane::json
