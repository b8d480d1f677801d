#pragma once

#include "core/models/app_language.h"

#include <QFont>
#include <QString>

#include <functional>
#include <optional>

namespace quorvane {

// Finds the installed file standing in for a Windows font file name such as "malgun.ttf"; none when
// nothing fits.
using SystemFontLocator = std::function<std::optional<QString>(const QString &fileName)>;

// Where the fonts of a story's PDF come from.
struct PdfFontSources {
    SystemFontLocator locateSystemFont; // none: the default locator (PdfFonts::locateSystemFont)
    QString assetRoot = QStringLiteral(":/"); // where "assets/fonts/…" is found
};

// The fonts a story's PDF is set in. Each language names a font file the way Windows names its system
// fonts, or one of the two fonts the program ships; a missing font gives none and the caller falls back.
class PdfFonts {
public:
    using Sources = PdfFontSources;

    static std::optional<QFont> _loadFont(AppLanguage language, const Sources &sources = {});
    static std::optional<QFont> _systemFont(const QString &fileName, const Sources &sources = {});
    static std::optional<QFont> _assetFont(const QString &assetPath, const Sources &sources = {});

    // The default locator. On Windows the file under C:\Windows\Fonts. Elsewhere fontconfig's best
    // TrueType font (outlines the PDF can embed as a subset) for the scripts the Windows font covers:
    // Korean for malgun.ttf, Arabic for tahoma.ttf, Devanagari for Nirmala.ttf, Latin and Cyrillic for
    // segoeui.ttf. Each name is looked up once per run.
    static std::optional<QString> locateSystemFont(const QString &fileName);

    // The font file's first family, registered with Qt's font database once per file; none when the file
    // is missing, empty or not a font.
    static std::optional<QFont> fontFromFile(const QString &path, QString *error = nullptr);
};

} // namespace quorvane
