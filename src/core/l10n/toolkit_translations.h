#pragma once

#include "core/models/app_language.h"

#include <QString>

namespace quorvane {

// Qt's own texts (the standard dialog buttons, the text fields' context menu, …) in the interface
// language: installs Qt's translation for `language` on the application in place of the one installed
// by an earlier call. Returns false when Qt ships none for the language (the controls then speak
// English) or when there is no application object.
bool installToolkitTranslations(AppLanguage language);

// The file of Qt's own translation for `language` in `folder` (by default Qt's translations folder);
// empty when there is none.
QString toolkitTranslationFile(AppLanguage language, const QString &folder = {});

} // namespace quorvane
