#include "ui/features/onboarding/onboarding_tiles.h"

#include "ui/features/onboarding/onboarding_style.h"
#include "ui/icons/icon_painter.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/language_flag.h"

#include <QFontMetricsF>
#include <QPainter>

namespace quorvane::ui {

using namespace onboarding;

namespace {

constexpr qreal kTileRadius = 14;
constexpr qreal kFlagWidth = 27;

// Draws `text` on one line in `box`, cut with an ellipsis when it does not fit, aligned to the start
// of the reading direction.
void drawLine(QPainter &painter, const QRectF &box, const QString &text, const QFont &font, const QColor &color,
              Qt::LayoutDirection direction) {
    painter.setFont(font);
    painter.setPen(color);
    painter.setLayoutDirection(direction);
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width());
    const Qt::Alignment start = direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    painter.drawText(box, start | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

bool usesCjkFaces(AppLanguage language) {
    return language == AppLanguage::Chinese || language == AppLanguage::Japanese || language == AppLanguage::Korean;
}

// The language whose faces draw `language`'s name: its own (हिन्दी in Devanagari ones, whatever the
// interface language), except that the Chinese, Japanese and Korean names share one face of the CJK
// collection, the interface's when it is one of the three: a face of its own for each would hold three
// faces of the same collection side by side (about 1.5 MiB each) on the first screen of a first run.
AppLanguage nameFaces(AppLanguage language, AppLanguage interface) {
    if (!usesCjkFaces(language)) {
        return language;
    }
    return usesCjkFaces(interface) ? interface : AppLanguage(AppLanguage::Chinese);
}

} // namespace

OnboardingLanguageTile::OnboardingLanguageTile(UiContext *context, AppLanguage language, QWidget *parent)
    : QAbstractButton(parent), _context(context), _language(language) {
    _context->follow(this);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(tileHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setObjectName(QStringLiteral("language-") + language.code());
    setAccessibleName(language.nativeName());
}

void OnboardingLanguageTile::setChosen(bool chosen) {
    if (_chosen != chosen) {
        _chosen = chosen;
        update();
    }
}

QSize OnboardingLanguageTile::sizeHint() const { return {160, tileHeight}; }
QSize OnboardingLanguageTile::minimumSizeHint() const { return {96, tileHeight}; }

void OnboardingLanguageTile::paintEvent(QPaintEvent *) {
    const AppColors &colors = _context->theme().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_chosen) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.accent);
    } else {
        painter.setPen(QPen(colors.line, 1));
        painter.setBrush(colors.surfaceContainerHighest);
    }
    painter.drawRoundedRect(box, kTileRadius, kTileRadius);
    if (hasFocus()) {
        painter.setPen(QPen(_chosen ? colors.ink : colors.accent, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), kTileRadius - 1, kTileRadius - 1);
    }

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const auto visual = [&](const QRectF &logical) {
        return rtl ? QRectF(width() - logical.right(), logical.top(), logical.width(), logical.height()) : logical;
    };

    const qreal pad = 12;
    const qreal flagHeight = kFlagWidth * 0.68;
    const QRectF flag(pad, (height() - flagHeight) / 2, kFlagWidth, flagHeight);
    LanguageFlag::paint(&painter, visual(flag), *_context, _language);

    const qreal checkSize = _chosen ? 18 : 0;
    const qreal textStart = flag.right() + 10;
    const qreal textEnd = width() - pad - (checkSize > 0 ? checkSize + 6 : 0);
    const QFont nativeFont = textFont(TextStyle{12, 700, 0, {}, {}}, nameFaces(_language, _context->language()),
                                      _context->textScale());
    const QFont englishFont = pageFont(_context, 9.5, 500);
    const qreal nativeHeight = QFontMetricsF(nativeFont).height();
    const qreal englishHeight = QFontMetricsF(englishFont).height();
    const qreal top = (height() - nativeHeight - englishHeight) / 2;
    const QColor nativeColor = _chosen ? QColor(Qt::white) : colors.ink;
    const QColor englishColor = _chosen ? whiteAt(80) : colors.muted;
    drawLine(painter, visual(QRectF(textStart, top, textEnd - textStart, nativeHeight)), _language.nativeName(),
             nativeFont, nativeColor, layoutDirection());
    drawLine(painter, visual(QRectF(textStart, top + nativeHeight, textEnd - textStart, englishHeight)),
             _language.englishName(), englishFont, englishColor, layoutDirection());

    if (_chosen) {
        const QRectF check(width() - pad - checkSize, (height() - checkSize) / 2, checkSize, checkSize);
        IconPainter::paint(&painter, visual(check), u"check_circle", Qt::white);
    }
}

OnboardingThemeTile::OnboardingThemeTile(UiContext *context, QString icon, QWidget *parent)
    : QAbstractButton(parent), _context(context), _icon(std::move(icon)) {
    _context->follow(this);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void OnboardingThemeTile::setLabel(const QString &label) {
    setText(label);
    setAccessibleName(label);
    updateGeometry();
}

void OnboardingThemeTile::setChosen(bool chosen) {
    if (_chosen != chosen) {
        _chosen = chosen;
        update();
    }
}

QSize OnboardingThemeTile::sizeHint() const {
    const qreal label = QFontMetricsF(pageFont(_context, 10.5, 700)).height();
    return QSizeF(88, 14 + 18 + 6 + label + 14).toSize();
}

QSize OnboardingThemeTile::minimumSizeHint() const { return {48, sizeHint().height()}; }

void OnboardingThemeTile::paintEvent(QPaintEvent *) {
    const AppColors &colors = _context->theme().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const qreal stroke = _chosen ? 1.4 : 1.0;
    const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter.setPen(QPen(_chosen ? colors.accent : colors.line, stroke));
    painter.setBrush(_chosen ? faded(colors.accent, 0.1) : QColor(Qt::transparent));
    painter.drawRoundedRect(box, kTileRadius, kTileRadius);
    if (hasFocus()) {
        painter.setPen(QPen(colors.accent, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), kTileRadius - 2, kTileRadius - 2);
    }

    const QColor tint = _chosen ? colors.accent : colors.muted;
    const QFont labelFont = pageFont(_context, 10.5, 700);
    const qreal labelHeight = QFontMetricsF(labelFont).height();
    const qreal top = (height() - 18 - 6 - labelHeight) / 2;
    IconPainter::paint(&painter, QRectF((width() - 18) / 2.0, top, 18, 18), _icon, tint);
    painter.setFont(labelFont);
    painter.setPen(_chosen ? colors.accent : colors.ink);
    const QRectF label(6, top + 18 + 6, width() - 12, labelHeight);
    painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine,
                     QFontMetricsF(labelFont).elidedText(text(), Qt::ElideRight, label.width()));
}

} // namespace quorvane::ui
