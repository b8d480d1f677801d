#include "core/data/ad_creatives.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <stdexcept>

namespace quorvane {

namespace {

const QString kResource = QStringLiteral(":/demo/ads.json");
const QString kWebPlaceholder = QStringLiteral("{web}");

[[noreturn]] void fail(const QString &message) { throw std::runtime_error(message.toStdString()); }

QString requiredText(const QJsonObject &object, const QString &key, qsizetype row) {
    const QJsonValue value = object.value(key);
    if (!value.isString() || value.toString().isEmpty()) {
        fail(QStringLiteral("creative %1: \"%2\" must be a non-empty text").arg(row + 1).arg(key));
    }
    return value.toString();
}

} // namespace

QList<AdCreative> parseAdCreatives(const QByteArray &json, const QString &webAddress) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        fail(QStringLiteral("not JSON: ") + error.errorString());
    }
    if (!document.isArray()) {
        fail(QStringLiteral("the creatives must be a JSON array"));
    }
    static const QStringList keys{"id", "advertiser", "headline", "body", "imageAsset", "callToAction", "link", "language"};
    QList<AdCreative> table;
    const QJsonArray rows = document.array();
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (!rows[row].isObject()) {
            fail(QStringLiteral("creative %1 is not an object").arg(row + 1));
        }
        const QJsonObject object = rows[row].toObject();
        for (const QString &key : object.keys()) {
            if (!keys.contains(key)) {
                fail(QStringLiteral("creative %1: unknown key \"%2\"").arg(row + 1).arg(key));
            }
        }
        AdCreative creative{
            .id = requiredText(object, "id", row),
            .advertiser = requiredText(object, "advertiser", row),
            .headline = requiredText(object, "headline", row),
            .body = requiredText(object, "body", row),
            .imageAsset = requiredText(object, "imageAsset", row),
            .callToAction = requiredText(object, "callToAction", row),
            .link = requiredText(object, "link", row),
            .language = requiredText(object, "language", row),
        };
        if (creative.link.startsWith(kWebPlaceholder)) {
            creative.link = webAddress + creative.link.mid(kWebPlaceholder.size());
        }
        table.append(std::move(creative));
    }
    return table;
}

const QList<AdCreative> &adCreatives() {
    static const QList<AdCreative> table = [] {
        QFile file(kResource);
        if (!file.open(QIODevice::ReadOnly)) {
            qFatal("The built-in advertising creatives (%s) are missing from the build", qPrintable(kResource));
        }
        try {
            return parseAdCreatives(file.readAll(), QStringLiteral(QUORVANE_WEB_ADDRESS));
        } catch (const std::exception &error) {
            qFatal("The built-in advertising creatives (%s) are malformed: %s", qPrintable(kResource), error.what());
        }
    }();
    return table;
}

AdCreative pickAdCreative(const QList<AdCreative> &table, int slot, QStringView language) {
    QList<const AdCreative *> candidates;
    for (const QStringView wanted : {language, QStringView(u"en")}) {
        for (const AdCreative &creative : table) {
            if (creative.language == wanted) {
                candidates.append(&creative);
            }
        }
        if (!candidates.isEmpty()) {
            break;
        }
    }
    if (candidates.isEmpty()) {
        return {};
    }
    const qsizetype count = candidates.size();
    const qsizetype index = ((slot % count) + count) % count;
    return *candidates[index];
}

} // namespace quorvane
