/*
 * Turns a language into a loaded font. Chinese, Japanese and Uyghur start from a shipped asset,
 * the others from a Windows font file name that a locator turns into a path. Both routes end in
 * fontFromFile, which registers the file with Qt and hands back a font by family name; a failure
 * along the way comes back as an empty optional. Lookups and registrations are remembered in
 * function-local hashes that take no lock, so calls have to come from one thread at a time.
 */
#include "core/pdf/pdf_fonts.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>

#ifndef Q_OS_WIN
#include <fontconfig/fontconfig.h>
#endif

#include <memory>

namespace quorvane {

namespace {

// Relative to Sources::assetRoot: with the default root this becomes
// ":/assets/fonts/QuorvaneCJK.ttf", a path in Qt's resources.
const QString kCjkAsset = QStringLiteral("assets/fonts/QuorvaneCJK.ttf");
const QString kUyghurAsset = QStringLiteral("assets/fonts/UKIJEkran.ttf");

#ifndef Q_OS_WIN
// The languages a Windows font file stands for; a candidate must cover every one.
QStringList languagesOf(const QString &fileName) {
    // The names below are lower case while _loadFont asks for "Nirmala.ttf", so the comparison has
    // to ignore case.
    const QString name = fileName.toLower();
    if (name == QLatin1String("malgun.ttf")) {
        return {QStringLiteral("ko")};
    }
    if (name == QLatin1String("tahoma.ttf")) {
        return {QStringLiteral("ar")};
    }
    if (name == QLatin1String("nirmala.ttf")) {
        return {QStringLiteral("hi")};
    }
    if (name == QLatin1String("segoeui.ttf")) {
        return {QStringLiteral("en"), QStringLiteral("ru")};
    }
    // An unknown name gives an empty list, which fontconfigLookup answers with none.
    return {};
}

// Frees the pattern on every way out of fontconfigLookup, the early returns included.
struct PatternDeleter {
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
    void operator()(FcFontSet *set) const { FcFontSetDestroy(set); }
};

// fontconfig's sans-serif ordering for the languages, keeping the first upright, regular TrueType font
// that covers all of them.
std::optional<QString> fontconfigLookup(const QStringList &languages) {
    // Without languages the coverage test below would hold for the first upright, regular font,
    // whatever its script.
    if (languages.isEmpty() || !FcInit()) {
        return std::nullopt;
    }
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>("sans-serif"));
    // Only the first language steers the sort order; the others act as a filter in the loop. For
    // segoeui.ttf fontconfig sorts for "en", and "ru" can only rule fonts out.
    const QByteArray first = languages.constFirst().toUtf8();
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8 *>(first.constData()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // FcFontSort expects a pattern that has been through both substitutions, first the user's
    // configuration and then the defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off. A trimmed list drops fonts that add no characters to those
    // before them, and so could lose a usable TrueType font behind a CFF font that is rejected
    // below.
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!fonts) {
        return std::nullopt;
    }
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern *font = fonts->fonts[i];
        // The strings and the language set fetched here still belong to the font set, so the path
        // is copied into a QString before it is returned.
        FcChar8 *format = nullptr;
        FcChar8 *file = nullptr;
        FcLangSet *langs = nullptr;
        // These values stay when the font states no integer slant or weight, so such a font counts
        // as upright and regular.
        int slant = FC_SLANT_ROMAN;
        int weight = FC_WEIGHT_REGULAR;
        if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
            FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) {
            continue;
        }
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        // Only glyf outlines go into a PDF as an embedded subset; CFF fonts would turn into drawn paths.
        if (qstrcmp(reinterpret_cast<const char *>(format), "TrueType") != 0 || slant != FC_SLANT_ROMAN ||
            weight != FC_WEIGHT_REGULAR) {
            continue;
        }
        const QString path = QString::fromUtf8(reinterpret_cast<const char *>(file));
        if (!path.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive)) {
            continue; // one face per file: collections would register more than the face chosen
        }
        bool coversAll = true;
        for (const QString &language : languages) {
            const QByteArray code = language.toUtf8();
            // Only an exact match counts; a font that fontconfig lists for another territory of
            // the language is passed over.
            if (FcLangSetHasLang(langs, reinterpret_cast<const FcChar8 *>(code.constData())) != FcLangEqual) {
                coversAll = false;
                break;
            }
        }
        if (coversAll) {
            return path;
        }
    }
    return std::nullopt;
}
#endif

} // namespace

std::optional<QFont> PdfFonts::_loadFont(AppLanguage language, const Sources &sources) {
    switch (language.value()) {
    case AppLanguage::Chinese:
    case AppLanguage::Japanese:
        return _assetFont(kCjkAsset, sources);
    case AppLanguage::Uyghur:
        // The shipped font comes first; if it cannot be loaded, Uyghur falls back to the font used
        // for Arabic.
        if (auto font = _assetFont(kUyghurAsset, sources)) {
            return font;
        }
        return _systemFont(QStringLiteral("tahoma.ttf"), sources);
    case AppLanguage::Korean:
        return _systemFont(QStringLiteral("malgun.ttf"), sources);
    case AppLanguage::Arabic:
        return _systemFont(QStringLiteral("tahoma.ttf"), sources);
    case AppLanguage::Hindi:
        return _systemFont(QStringLiteral("Nirmala.ttf"), sources);
    default:
        return _systemFont(QStringLiteral("segoeui.ttf"), sources);
    }
}

std::optional<QFont> PdfFonts::_systemFont(const QString &fileName, const Sources &sources) {
    const std::optional<QString> path =
        sources.locateSystemFont ? sources.locateSystemFont(fileName) : locateSystemFont(fileName);
    if (!path) {
        return std::nullopt;
    }
    return fontFromFile(*path);
}

std::optional<QFont> PdfFonts::_assetFont(const QString &assetPath, const Sources &sources) {
    QString error;
    std::optional<QFont> font = fontFromFile(QDir(sources.assetRoot).filePath(assetPath), &error);
    if (!font) {
        qDebug().noquote() << QStringLiteral("PDF font load error: ") + error;
    }
    return font;
}

std::optional<QString> PdfFonts::locateSystemFont(const QString &fileName) {
#ifdef Q_OS_WIN
    const QString path = QStringLiteral("C:\\Windows\\Fonts\\") + fileName;
    const QFileInfo info(path);
    // An empty file counts as missing.
    if (!info.isFile() || info.size() == 0) {
        return std::nullopt;
    }
    return path;
#else
    // Misses are remembered as well, so a font installed after a failed lookup is not noticed
    // until the program restarts. The lower-case key lets different spellings of a name share one
    // entry.
    static QHash<QString, std::optional<QString>> found;
    const QString key = fileName.toLower();
    if (const auto known = found.constFind(key); known != found.cend()) {
        return *known;
    }
    const std::optional<QString> path = fontconfigLookup(languagesOf(fileName));
    found.insert(key, path);
    return path;
#endif
}

std::optional<QFont> PdfFonts::fontFromFile(const QString &path, QString *error) {
    // Registered once per file for the life of the program: the font database keeps the data.
    static QHash<QString, QString> families;
    // Only the family is set on the returned font; size and weight are left at Qt's defaults for
    // the caller to choose. The key is the path as given, so two spellings of one path would
    // register the file twice.
    if (const auto known = families.constFind(path); known != families.cend()) {
        return QFont(*known);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) {
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        }
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) {
        if (error) {
            *error = QStringLiteral("%1 is empty").arg(path);
        }
        return std::nullopt;
    }
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    // Qt reports data it cannot use with a negative id, which is treated here like a font without
    // families.
    const QStringList names = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (names.isEmpty()) {
        if (error) {
            *error = QStringLiteral("%1 is not a usable font").arg(path);
        }
        return std::nullopt;
    }
    // Only successes are stored, so a file that failed is read again on the next call.
    families.insert(path, names.constFirst());
    return QFont(names.constFirst());
}

} // namespace quorvane
