#include "core/services/ordered_json.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <cmath>


namespace quorvane {

namespace {

void writeText(QByteArray &out, const QString &text) {
    out += '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        switch (unit) {
        case u'"': out += "\\\""; break;
        case u'\\': out += "\\\\"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        default:
            if (unit < 0x20) {
                out += "\\u00" + QByteArray::number(unit, 16).rightJustified(2, '0');
            } else if (unit < 0x80) {
                out += char(unit);
            } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                out += QStringView(text).mid(i, 2).toUtf8();
                ++i;
            } else if (QChar::isSurrogate(unit)) {
                // A lone surrogate has no UTF-8 form; the escape keeps it.
                out += "\\u" + QByteArray::number(unit, 16).rightJustified(4, '0');
            } else {
                out += QStringView(text).mid(i, 1).toUtf8();
            }
        }
    }
    out += '"';
}

void writeNumber(QByteArray &out, double number) {
    if (!std::isfinite(number)) {
        out += "null"; // JSON has no infinities
    } else if (number == std::trunc(number) && std::abs(number) < 9007199254740992.0) {
        out += QByteArray::number(qint64(number));
    } else {
        out += QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
    }
}

} // namespace

OrderedJson OrderedJson::textOrNull(const std::optional<QString> &text) {
    return text ? OrderedJson(*text) : OrderedJson();
}

OrderedJson OrderedJson::array(QList<OrderedJson> items) {
    OrderedJson json;
    json._value = std::make_shared<const Array>(Array{std::move(items)});
    return json;
}

OrderedJson OrderedJson::textArray(const QStringList &texts) {
    QList<OrderedJson> items;
    items.reserve(texts.size());
    for (const QString &text : texts) {
        items.append(text);
    }
    return array(std::move(items));
}

OrderedJson OrderedJson::object(QList<Member> members) {
    OrderedJson json;
    json._value = std::make_shared<const Object>(Object{std::move(members)});
    return json;
}

OrderedJson OrderedJson::from(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array: {
        QList<OrderedJson> items;
        for (const QJsonValue &item : value.toArray()) {
            items.append(from(item));
        }
        return array(std::move(items));
    }
    case QJsonValue::Object: {
        QList<Member> members;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            members.append({it.key(), from(it.value())});
        }
        return OrderedJson::object(std::move(members));
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

QByteArray OrderedJson::toJson() const {
    QByteArray out;
    _write(out);
    return out;
}

void OrderedJson::_write(QByteArray &out) const {
    if (std::holds_alternative<std::monostate>(_value)) {
        out += "null";
    } else if (const bool *flag = std::get_if<bool>(&_value)) {
        out += *flag ? "true" : "false";
    } else if (const qint64 *whole = std::get_if<qint64>(&_value)) {
        out += QByteArray::number(*whole);
    } else if (const double *number = std::get_if<double>(&_value)) {
        writeNumber(out, *number);
    } else if (const QString *text = std::get_if<QString>(&_value)) {
        writeText(out, *text);
    } else if (const auto *list = std::get_if<std::shared_ptr<const Array>>(&_value)) {
        out += '[';
        bool first = true;
        for (const OrderedJson &item : (*list)->items) {
            if (!first) {
                out += ',';
            }
            first = false;
            item._write(out);
        }
        out += ']';
    } else if (const auto *object = std::get_if<std::shared_ptr<const Object>>(&_value)) {
        out += '{';
        bool first = true;
        for (const Member &member : (*object)->members) {
            if (!first) {
                out += ',';
            }
            first = false;
            writeText(out, member.first);
            out += ':';
            member.second._write(out);
        }
        out += '}';
    }
}

} // namespace quorvane
