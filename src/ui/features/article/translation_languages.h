#pragma once

#include "core/services/translation_api.h"

#include <QList>
#include <QString>

namespace quorvane::ui {

// The target languages offered when the translation service cannot list its own, in their fixed order.
const QList<TranslationLanguage> &builtInTranslationLanguages();

// The languages the sheet lists for `query`: never the interface language itself nor Arabic; when the
// trimmed query is not blank, those whose code, name or English name contains it (ignoring case);
// popular ones first, each group by English name.
QList<TranslationLanguage> filterTranslationLanguages(const QList<TranslationLanguage> &languages,
                                                      const QString &interfaceCode, const QString &query);

// The name a target goes by: its own (Chinese) name in a Chinese interface, else its English name.
QString translationDisplayName(const TranslationLanguage &language, bool chineseInterface);

} // namespace quorvane::ui
