#pragma once

#include "core/models/app_language.h"

#include <QString>

namespace quorvane::tools {

// A few lines of real text in one interface language for the sample panel.
struct SampleTexts {
    QString headline;
    QString body;
    QString searchHint;
    QString searchQuery;
    QString chip;
    QString switchLabel;
    QString cardTitle;
    QString snackBar;
};

SampleTexts sampleTextsFor(AppLanguage language);

} // namespace quorvane::tools
