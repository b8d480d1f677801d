#include "ui/icons/icon_font.h"

#include <QDebug>
#include <QFontDatabase>
#include <QResource>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace quorvane::ui {

namespace {

struct IconRow {
    quint32 nameOffset; // into kIconNames
    char32_t codepoint;
};

#include "icon_codepoints.inc"

constexpr std::string_view nameAt(const IconRow &row) { return std::string_view(kIconNames + row.nameOffset); }

static_assert(std::is_sorted(std::begin(kIconRows), std::end(kIconRows),
                             [](const IconRow &a, const IconRow &b) { return nameAt(a) < nameAt(b); }),
              "the icon table must be sorted by name");

// The font as compiled in, read in place (the resource is stored uncompressed).
QByteArray fontData() {
    const QResource resource(QStringLiteral(":/icons/MaterialIcons-Regular.ttf"));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
        qWarning() << "The icon font is missing from the resources";
        return {};
    }
    return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
}

// Painting needs only the raw font, which is made straight from the data: nothing is registered with
// the font database (or with fontconfig) until someone asks for the family.
const QRawFont &raw() {
    static const QRawFont font = [] {
        QRawFont result(fontData(), 64);
        if (!result.isValid()) {
            qWarning() << "The icon font could not be loaded";
        }
        return result;
    }();
    return font;
}

std::optional<char32_t> lookUp(const QString &name) {
    // Icon names are ASCII; anything else is no icon.
    std::string key;
    key.reserve(size_t(name.size()));
    for (const QChar c : name) {
        if (c.unicode() >= 0x80) {
            return std::nullopt;
        }
        key.push_back(char(c.unicode()));
    }
    const auto found = std::lower_bound(std::begin(kIconRows), std::end(kIconRows), key,
                                        [](const IconRow &row, const std::string &wanted) { return nameAt(row) < wanted; });
    if (found == std::end(kIconRows) || nameAt(*found) != key) {
        return std::nullopt;
    }
    return found->codepoint;
}

} // namespace

QString IconFont::family() {
    static const QString family = [] {
        const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(fontData()));
        if (families.isEmpty()) {
            qWarning() << "The icon font could not be registered";
            return QString();
        }
        return families.first();
    }();
    return family;
}

std::optional<char32_t> IconFont::codepoint(QStringView name) {
    QString plain = name.toString();
    if (plain.endsWith(QLatin1Char('_'))) { // "class_": a toolkit spelling of a reserved word
        plain.chop(1);
    }
    if (const auto direct = lookUp(plain)) {
        return direct;
    }
    for (const QLatin1String suffix : {QLatin1String("_rounded"), QLatin1String("_sharp"), QLatin1String("_outlined")}) {
        if (plain.endsWith(suffix)) {
            const QString base = plain.left(plain.size() - suffix.size());
            if (suffix == QLatin1String("_outlined")) {
                for (const QLatin1String outline : {QLatin1String("_border"), QLatin1String("_outline")}) {
                    if (const auto found = lookUp(base + outline)) {
                        return found;
                    }
                }
            }
            return lookUp(base);
        }
    }
    return std::nullopt;
}

QRawFont IconFont::rawFont(qreal pixelSize) {
    QRawFont font = raw();
    if (font.isValid()) {
        font.setPixelSize(pixelSize);
    }
    return font;
}

bool IconFont::hasGlyph(char32_t codepoint) {
    const QRawFont &font = raw();
    if (!font.isValid() || !font.supportsCharacter(uint(codepoint))) {
        return false;
    }
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&codepoint, 1));
    return glyphs.size() == 1 && glyphs.first() != 0;
}

} // namespace quorvane::ui
