#pragma once

#include "core/models/app_language.h"
#include "core/theme/text_styles.h"

#include <QFont>
#include <QStringList>

namespace quorvane {

// The faces the interface font falls back to for characters it lacks, in order: Latin, then Simplified
// Chinese, Arabic script, Devanagari, Japanese and Korean. Each script lists its Windows or Apple face
// first and then the Noto face that stands in for it on Linux (fonts-noto-core, fonts-noto-cjk).
const QStringList &fontFallbackFamilies();

// The family list for text in `language`: the faces of the language's own script first where it has
// one (CJK, Arabic script, Devanagari), so that its characters never come from a Latin face that happens
// to cover them and shared Han characters take the language's glyph forms; then `uiFamily`, the
// platform's interface font; then the rest of the fallback list. No family appears twice.
QStringList fontFamiliesFor(AppLanguage language, const QString &uiFamily);

// The platform's interface font family (needs a GUI application).
QString uiFontFamily();

// Readies the font machinery on a thread of its own while the UI thread does other work: fontconfig reads
// its configuration, Qt lists the installed faces and works out the fallback faces of the Latin interface
// font, upright and italic (the splash's). That is held once for the whole process (Qt's font database is
// thread-safe), so the UI thread's first text only has to open its faces. Qt keeps opened faces per
// thread: the thread ends when done, and the faces it opened go with it. Needs a GUI application;
// returns at once, and only the first call starts anything.
void prepareFonts();

// The font for `style` in `language`, its size multiplied by `textScale`. Sizes are logical pixels; Qt's
// font engines work in whole pixels, so a size is rounded half away from zero (15.5 gives 16), while line
// heights (`TextStyle::lineHeight`) keep the exact size. Letter spacing is left out for Arabic script,
// whose letters join.
QFont textFont(const TextStyle &style, AppLanguage language, qreal textScale = 1.0);

} // namespace quorvane
