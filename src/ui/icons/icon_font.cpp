#include "ui/icons/icon_font.h"

#include <QDebug>
#include <QFile>
#include <QFontDatabase>
#include <QHash>

namespace quorvane::ui {

namespace {

struct LoadedFont {
    QString family;
    QRawFont raw;
    QHash<QString, char32_t> codepoints;
};

const LoadedFont &loaded() {
    static const LoadedFont font = [] {
        LoadedFont result;
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/icons/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            qWarning() << "The icon font could not be loaded";
        } else {
            result.family = families.first();
            QFont font(result.family);
            font.setStyleStrategy(QFont::NoFontMerging);
            font.setPixelSize(64);
            result.raw = QRawFont::fromFont(font);
        }
        QFile table(QStringLiteral(":/icons/codepoints"));
        if (table.open(QIODevice::ReadOnly)) {
            while (!table.atEnd()) {
                const QList<QByteArray> fields = table.readLine().trimmed().split(' ');
                bool ok = false;
                const uint code = fields.size() == 2 ? fields[1].toUInt(&ok, 16) : 0;
                if (ok) {
                    result.codepoints.insert(QString::fromLatin1(fields[0]), char32_t(code));
                }
            }
        }
        return result;
    }();
    return font;
}

std::optional<char32_t> lookUp(const QString &name) {
    const auto &table = loaded().codepoints;
    const auto found = table.constFind(name);
    if (found == table.cend()) {
        return std::nullopt;
    }
    return *found;
}

} // namespace

QString IconFont::family() { return loaded().family; }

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
    QRawFont raw = loaded().raw;
    if (raw.isValid()) {
        raw.setPixelSize(pixelSize);
    }
    return raw;
}

bool IconFont::hasGlyph(char32_t codepoint) {
    const QRawFont &raw = loaded().raw;
    if (!raw.isValid() || !raw.supportsCharacter(uint(codepoint))) {
        return false;
    }
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&codepoint, 1));
    return glyphs.size() == 1 && glyphs.first() != 0;
}

} // namespace quorvane::ui
