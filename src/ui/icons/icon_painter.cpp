#include "ui/icons/icon_painter.h"

#include "ui/icons/icon_font.h"

#include <QGlyphRun>
#include <QPainter>

#include <algorithm>
#include <array>

namespace quorvane::ui {

bool IconPainter::paint(QPainter *painter, const QRectF &rect, QStringView name, const QColor &color, bool mirrored) {
    const std::optional<char32_t> codepoint = IconFont::codepoint(name);
    return codepoint && paint(painter, rect, *codepoint, color, mirrored);
}

bool IconPainter::paint(QPainter *painter, const QRectF &rect, char32_t codepoint, const QColor &color, bool mirrored) {
    const qreal size = std::min(rect.width(), rect.height());
    if (size <= 0) {
        return false;
    }
    const QRawFont raw = IconFont::rawFont(size);
    if (!raw.isValid()) {
        return false;
    }
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&codepoint, 1));
    if (glyphs.size() != 1 || glyphs.first() == 0) {
        return false;
    }
    // The font draws each symbol inside its em square, which sits on the baseline: centre that square.
    const qreal advance = raw.advancesForGlyphIndexes(glyphs).value(0).x();
    const qreal ascent = raw.ascent();
    const qreal descent = raw.descent();
    const QPointF centre = rect.center();
    const QPointF baseline(centre.x() - advance / 2, centre.y() + (ascent - descent) / 2);

    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions({QPointF(0, 0)});

    painter->save();
    if (mirrored) {
        painter->translate(centre.x(), 0);
        painter->scale(-1, 1);
        painter->translate(-centre.x(), 0);
    }
    painter->setPen(color);
    painter->drawGlyphRun(baseline, run);
    painter->restore();
    return true;
}

bool IconPainter::isDirectional(QStringView name) {
    static constexpr std::array<QStringView, 22> kDirectional{
        u"arrow_back", u"arrow_back_ios", u"arrow_back_ios_new", u"arrow_forward", u"arrow_forward_ios",
        u"arrow_left", u"arrow_right", u"arrow_right_alt", u"chevron_left", u"chevron_right",
        u"first_page", u"last_page", u"keyboard_arrow_left", u"keyboard_arrow_right", u"navigate_before",
        u"navigate_next", u"send", u"reply", u"forward", u"undo", u"redo", u"open_in_new",
    };
    QStringView plain = name;
    for (QStringView suffix : {QStringView(u"_rounded"), QStringView(u"_outlined"), QStringView(u"_sharp")}) {
        if (plain.endsWith(suffix)) {
            plain.chop(suffix.size());
            break;
        }
    }
    return std::find(kDirectional.begin(), kDirectional.end(), plain) != kDirectional.end();
}

} // namespace quorvane::ui
