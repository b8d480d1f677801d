#include "ui/features/onboarding/onboarding_text.h"

#include "ui/features/onboarding/onboarding_style.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

OnboardingText::OnboardingText(UiContext *context, Look look, QWidget *parent)
    : QWidget(parent), _context(context), _look(look), _color(context->theme().colors().ink) {
    _context->follow(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OnboardingText::setText(const QString &text) {
    if (text == _paragraph.text()) {
        return;
    }
    _paragraph.setText(text);
    setAccessibleName(text);
    updateGeometry();
    update();
}

void OnboardingText::setColor(const QColor &color) {
    if (_color != color) {
        _color = color;
        update();
    }
}

void OnboardingText::setLook(const Look &look) {
    _look = look;
    updateGeometry();
    update();
}

void OnboardingText::sync() const {
    const QFont font = onboarding::pageFont(_context, _look.size, _look.weight, _look.letterSpacing);
    _paragraph.setFont(font);
    _paragraph.setLineHeight(_look.lineHeight ? *_look.lineHeight * _look.size * _context->textScale() : 0);
    _paragraph.setMaxLines(_look.maxLines);
    _paragraph.setDefaultDirection(layoutDirection());
    const Qt::Alignment horizontal = _look.alignment & Qt::AlignHorizontal_Mask;
    if (horizontal == Qt::AlignLeading || horizontal == Qt::AlignTrailing) {
        // Start and end of the page's reading direction, whatever the text's own direction.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const bool leading = horizontal == Qt::AlignLeading;
        _paragraph.setAlignment((leading != rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute);
    } else {
        _paragraph.setAlignment(horizontal);
    }
}

int OnboardingText::heightForWidth(int width) const {
    sync();
    _paragraph.layOut(width);
    return int(std::ceil(_paragraph.height()));
}

QSize OnboardingText::sizeHint() const {
    sync();
    const int natural = int(std::ceil(_paragraph.naturalWidth()));
    return {natural, heightForWidth(std::max(natural, 1))};
}

QSize OnboardingText::minimumSizeHint() const {
    sync();
    const qreal line = _look.lineHeight ? *_look.lineHeight * _look.size * _context->textScale()
                                        : QFontMetricsF(_paragraph.font()).lineSpacing();
    return {0, int(std::ceil(line))};
}

void OnboardingText::paintEvent(QPaintEvent *) {
    sync();
    _paragraph.layOut(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    _paragraph.draw(&painter, QPointF(0, 0), _color);
}

} // namespace quorvane::ui
