#pragma once

#include <QFont>
#include <QRawFont>
#include <QString>
#include <QStringView>

#include <optional>

namespace quorvane::ui {

// The Material Design icon font, compiled into the program. Its table of names is built with the program;
// the font itself is read on first use (a QGuiApplication must exist by then) and registered with Qt's font
// database only when its family is asked for.
//
// Icons are named as the font names them ("auto_awesome", "play_circle_fill"). A name with a style
// suffix the font does not carry takes the nearest symbol it has: "_rounded" and "_sharp" the plain
// symbol, "_outlined" the "_border" or "_outline" symbol where the font has one, else the plain one.
class IconFont {
public:
    // The family name Qt registered the font under; empty when it could not be loaded.
    static QString family();
    // The code point of `name` after the style mapping above, or none for a name the font lacks.
    static std::optional<char32_t> codepoint(QStringView name);
    // The font itself at `pixelSize`, without falling back to other fonts.
    static QRawFont rawFont(qreal pixelSize);
    // Whether the font has a glyph for `codepoint`.
    static bool hasGlyph(char32_t codepoint);
};

} // namespace quorvane::ui
