#pragma once

#include "core/models/app_language.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

namespace quorvane {

// Key → text of one interface language.
using TextTable = QHash<QString, QString>;

// What reading one table file gave: the texts it holds and, when anything in it was unusable, a
// description of the problem (empty when the file was sound).
struct TextTableRead {
    TextTable texts;
    QString error;
};

// Reads one table file (the format is described in translation_tables.cpp). Tolerant: a file that is
// not a JSON object gives no texts; an entry whose value is not a non-empty string is left out. Either
// way `error` says what was wrong.
TextTableRead readTextTable(const QByteArray &json);

// The resource path of a language's built-in table, ":/l10n/<code>.json".
QString builtInTablePath(AppLanguage language);

// The tables of all interface languages. Each table is read when it is first asked for (a reader uses one
// or two of the eleven) and never changes afterwards; safe to use from any thread.
class TranslationTables {
public:
    // The tables compiled into the application, kept for the life of the process.
    static const TranslationTables &builtIn();

    // The text of `key` for `language`: the language's own table, else the English table; null when
    // neither holds the key.
    const QString *find(AppLanguage language, const QString &key) const;

    const TextTable &table(AppLanguage language) const;

private:
    TranslationTables();

    struct Slot {
        std::once_flag read;
        TextTable texts;
    };
    std::unique_ptr<Slot[]> _tables; // indexed by AppLanguage::index()
};

} // namespace quorvane
