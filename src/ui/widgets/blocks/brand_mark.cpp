#include "ui/widgets/blocks/brand_mark.h"

#include "core/theme/app_fonts.h"
#include "core/theme/story_colors.h"
#include "ui/icons/icon_painter.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr QStringView kFirstWord = u"QUORV";
constexpr QStringView kSecondWord = u"NEWS";
constexpr QStringView kTagline = u"THE WORLD IN YOUR LANGUAGE";
constexpr QStringView kFlameIcon = u"local_fire_department";

// The mark is drawn in Latin faces at fixed sizes: it is a logo, not text to scale or translate.
QFont wordFont(const BrandMarkLook &look) {
    const qreal size = look.compact ? 21 : 28;
    QFont font = textFont(TextStyle{size, 900, -0.04 * size, {}, {}}, AppLanguage::English, 1.0);
    font.setItalic(true);
    return font;
}

QFont taglineFont(const BrandMarkLook &look) {
    const qreal size = look.compact ? 7.6 : 9;
    QFont font = textFont(TextStyle{size, 700, 0.24 * size, {}, {}}, AppLanguage::English, 1.0);
    // Qt rounds pixel sizes to whole pixels; the tagline is small enough for the half to matter.
    font.setPointSizeF(size * 0.75);
    return font;
}

struct Metrics {
    qreal wordSize;
    qreal gap;
    qreal firstWidth;
    qreal secondWidth;
    qreal flame;
    qreal wordHeight;
    qreal ascent;
    qreal taglineWidth;
    qreal taglineHeight;
    qreal barLength;
};

Metrics measure(const BrandMarkLook &look) {
    const QFontMetricsF words(wordFont(look));
    const QFontMetricsF tagline(taglineFont(look));
    Metrics m{};
    m.wordSize = look.compact ? 21 : 28;
    m.gap = m.wordSize * 0.16;
    m.firstWidth = words.horizontalAdvance(kFirstWord.toString());
    m.secondWidth = words.horizontalAdvance(kSecondWord.toString());
    m.flame = m.wordSize * 0.62;
    m.wordHeight = words.ascent() + words.descent() * 0.4;
    m.ascent = words.ascent();
    m.taglineWidth = look.showTagline ? tagline.horizontalAdvance(kTagline.toString()) : 0;
    m.taglineHeight = look.showTagline ? tagline.height() : 0;
    m.barLength = look.compact ? 72 : 96;
    return m;
}

constexpr qreal kBarHeight = 3;
constexpr qreal kTaglineGap = 2;
constexpr qreal kBarGap = 6;

} // namespace

BrandMark::BrandMark(UiContext *context, BrandMarkLook look, QWidget *parent)
    : QWidget(parent), _context(context), _look(look) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(kFirstWord.toString() + kSecondWord.toString());
    _context->follow(this);
}

void BrandMark::setLook(BrandMarkLook look) {
    _look = look;
    updateGeometry();
    update();
}

QSizeF BrandMark::size(const BrandMarkLook &look) {
    const Metrics m = measure(look);
    const qreal rowWidth = m.firstWidth + m.gap + m.secondWidth + m.gap * 0.5 + m.flame;
    qreal height = m.wordHeight;
    if (look.showTagline) {
        height += kTaglineGap + m.taglineHeight;
    }
    height += kBarGap + kBarHeight;
    return {std::ceil(std::max({rowWidth, m.taglineWidth, m.barLength})), std::ceil(height)};
}

void BrandMark::paint(QPainter *painter, const QPointF &topLeft, const UiContext &ui, const BrandMarkLook &look) {
    const Metrics m = measure(look);
    const QColor accent = QColor::fromRgba(brand::accent);
    const QColor white(Qt::white);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setLayoutDirection(Qt::LeftToRight);

    // The words, sharing one baseline, and the flame raised a little above it.
    const qreal baseline = topLeft.y() + m.ascent;
    painter->setFont(wordFont(look));
    painter->setPen(look.light ? white : accent);
    qreal x = topLeft.x();
    painter->drawText(QPointF(x, baseline), kFirstWord.toString());
    x += m.firstWidth + m.gap;
    painter->setPen(look.light ? white : ui.theme().colors().ink);
    painter->drawText(QPointF(x, baseline), kSecondWord.toString());
    x += m.secondWidth + m.gap * 0.5;
    const QRectF flameBox(x, baseline - m.flame - m.wordSize * 0.08, m.flame, m.flame);
    {
        // The flame glyph as a mask, filled with the orange gradient.
        QImage mask(QSize(int(std::ceil(m.flame * 2)), int(std::ceil(m.flame * 2))), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        IconPainter::paint(&maskPainter, QRectF(QPointF(0, 0), QSizeF(mask.size())), kFlameIcon, Qt::black);
        maskPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        QLinearGradient flame(QPointF(0, 0), QPointF(mask.width(), mask.height()));
        flame.setColorAt(0, QColor::fromRgba(brand::flameStart));
        flame.setColorAt(1, QColor::fromRgba(brand::flameEnd));
        maskPainter.fillRect(mask.rect(), flame);
        maskPainter.end();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(flameBox, mask);
    }

    qreal y = topLeft.y() + m.wordHeight;
    if (look.showTagline) {
        y += kTaglineGap;
        QColor taglineColor = look.light ? white : ui.theme().colors().muted;
        if (look.light) {
            taglineColor.setAlphaF(0.7);
        }
        const QFont font = taglineFont(look);
        painter->setFont(font);
        painter->setPen(taglineColor);
        painter->drawText(QPointF(topLeft.x(), y + QFontMetricsF(font).ascent()), kTagline.toString());
        y += m.taglineHeight;
    }

    y += kBarGap;
    const QRectF bar(topLeft.x(), y, m.barLength, kBarHeight);
    QLinearGradient shade(bar.topLeft(), bar.topRight());
    shade.setColorAt(0, accent);
    shade.setColorAt(0.55, QColor::fromRgba(brand::underlineMiddle));
    QColor clear = QColor::fromRgba(brand::underlineMiddle);
    clear.setAlpha(0);
    shade.setColorAt(1, clear);
    painter->setPen(Qt::NoPen);
    painter->setBrush(shade);
    painter->drawRoundedRect(bar, kBarHeight / 2, kBarHeight / 2);
    painter->restore();
}

QSize BrandMark::sizeHint() const { return size(_look).toSize(); }

void BrandMark::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QSizeF mark = size(_look);
    const qreal x = layoutDirection() == Qt::RightToLeft ? width() - mark.width() : 0;
    paint(&painter, QPointF(x, (height() - mark.height()) / 2), *_context, _look);
}

} // namespace quorvane::ui
