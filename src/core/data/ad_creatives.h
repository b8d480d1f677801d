#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace quorvane {

// One advertising creative of the built-in table.
struct AdCreative {
    QString id;           // "ad-" + a short name
    QString advertiser;   // brand as shown (cards show it in upper case)
    QString headline;
    QString body;
    QString imageAsset;   // file name under assets/images/
    QString callToAction; // label of the details dialog's action
    QString link;         // advertiser's web address
    QString language;     // the AppLanguage code the creative is written in

    friend bool operator==(const AdCreative &, const AdCreative &) = default;
};

// The built-in table in its order, read on first use from the bundled ads.json. The file is our own
// data: a malformed one stops the program with a message naming the fault.
const QList<AdCreative> &adCreatives();

// Reads the JSON array of creatives; a leading "{web}" in a link becomes `webAddress`. Throws
// std::runtime_error on malformed content.
QList<AdCreative> parseAdCreatives(const QByteArray &json, const QString &webAddress);

// The creative for a slot: the creatives in `language` (else the English ones) in table order, the
// slot taken modulo their number, never negative (slot -1 is the last). With neither, an empty creative.
AdCreative pickAdCreative(const QList<AdCreative> &table, int slot, QStringView language);

} // namespace quorvane
