// Interface texts are data, one file per interface language: assets/l10n/<code>.json, where <code> is the
// language's AppLanguage code (en, zh-CN, ru, …). Every file there is compiled in as a Qt resource under
// the prefix "/l10n", so the tables ship inside the library and nothing is loaded from disk.
//
// A file is one flat JSON object, UTF-8, from translation key to text:
//
//     {
//       "navHome": "Home",
//       "minAgo": "{n} min ago",
//       "searchResultsFor": "Results for “{q}”"
//     }
//
// - Every value is a non-empty string; "{name}" marks a placeholder that L10n::t fills from its
//   parameters. Nothing else is interpreted: quotes, ellipses and line breaks are kept as written.
// - Keys follow the order of en.json, grouped by the part of the application that uses them with a
//   blank line between groups, so files compare line by line. The order carries no meaning.
// - A file holds the texts its language actually shows. A key absent from a language's file shows the
//   English text; a key absent from en.json too shows as the key itself. That is how the nine
//   languages other than English and Chinese show the comment area's three texts in English: their
//   files leave those keys out. Conversely `search` and `en` stand only in those nine files.
//
// assets/l10n/README.md is the translators' guide: which keys each file must hold, the product name in
// each edition, and the typography to keep.
#include "core/l10n/translation_tables.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>
#include <QtDebug>

namespace quorvane {

TextTableRead readTextTable(const QByteArray &json) {
    TextTableRead result;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        result.error = QStringLiteral("not valid JSON at offset %1: %2")
                           .arg(parseError.offset)
                           .arg(parseError.errorString());
        return result;
    }
    if (!document.isObject()) {
        result.error = QStringLiteral("not a JSON object of key to text");
        return result;
    }
    const QJsonObject object = document.object();
    QStringList badKeys;
    result.texts.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString text = it.value().toString();
        if (!it.value().isString() || text.isEmpty()) {
            badKeys.append(it.key());
            continue;
        }
        result.texts.insert(it.key(), text);
    }
    if (!badKeys.isEmpty()) {
        result.error = QStringLiteral("not a non-empty text: ") + badKeys.join(QStringLiteral(", "));
    }
    return result;
}

QString builtInTablePath(AppLanguage language) {
    return QStringLiteral(":/l10n/") + language.code() + QStringLiteral(".json");
}

namespace {

TextTable readBuiltInTable(AppLanguage language) {
    QFile file(builtInTablePath(language));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Translations: no built-in table for %s", qPrintable(language.code()));
        return {};
    }
    TextTableRead read = readTextTable(file.readAll());
    if (!read.error.isEmpty()) {
        qWarning("Translations: %s: %s", qPrintable(file.fileName()), qPrintable(read.error));
    }
    return std::move(read.texts);
}

} // namespace

TranslationTables::TranslationTables() : _tables(new Slot[AppLanguage::values().size()]) {}

const TranslationTables &TranslationTables::builtIn() {
    static const TranslationTables tables;
    return tables;
}

const QString *TranslationTables::find(AppLanguage language, const QString &key) const {
    const TextTable &own = table(language);
    if (auto it = own.constFind(key); it != own.constEnd()) {
        return &it.value();
    }
    const TextTable &english = table(AppLanguage::English);
    if (auto it = english.constFind(key); it != english.constEnd()) {
        return &it.value();
    }
    return nullptr;
}

const TextTable &TranslationTables::table(AppLanguage language) const {
    Slot &slot = _tables[language.index()];
    std::call_once(slot.read, [&] { slot.texts = readBuiltInTable(language); });
    return slot.texts;
}

} // namespace quorvane
