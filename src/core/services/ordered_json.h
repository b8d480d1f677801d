#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace quorvane {

// A JSON value whose objects keep their members in the order they were written. The back end's bodies
// and the stored offline record are compared byte for byte, and QJsonObject sorts its keys, so request
// bodies and stored records are written through this type instead.
//
//   OrderedJson::object({{"email", email}, {"password", password}}).toJson()
//     → {"email":"a@b.c","password":"…"}
//
// The text form is compact (no blanks), non-ASCII characters stay as they are, and a whole number is
// written without a fraction; other numbers in their shortest form.
class OrderedJson {
public:
    using Member = std::pair<QString, OrderedJson>;

    OrderedJson() = default; // null
    OrderedJson(std::nullptr_t) {}
    OrderedJson(bool value) : _value(value) {}
    OrderedJson(int value) : _value(qint64(value)) {}
    OrderedJson(qint64 value) : _value(value) {}
    OrderedJson(double value) : _value(value) {}
    OrderedJson(const QString &value) : _value(value) {}
    OrderedJson(const char *utf8) : _value(QString::fromUtf8(utf8)) {}
    // A text that may be missing: none writes null.
    static OrderedJson textOrNull(const std::optional<QString> &text);

    static OrderedJson array(QList<OrderedJson> items);
    static OrderedJson textArray(const QStringList &texts);
    static OrderedJson object(QList<Member> members);
    // A value read from elsewhere; its objects' members come out in the order QJsonObject gives them.
    static OrderedJson from(const QJsonValue &value);

    bool isNull() const { return std::holds_alternative<std::monostate>(_value); }
    QByteArray toJson() const;

private:
    struct Array {
        QList<OrderedJson> items;
    };
    struct Object {
        QList<Member> members;
    };
    void _write(QByteArray &out) const;

    std::variant<std::monostate, bool, qint64, double, QString, std::shared_ptr<const Array>,
                 std::shared_ptr<const Object>>
        _value;
};

} // namespace quorvane
