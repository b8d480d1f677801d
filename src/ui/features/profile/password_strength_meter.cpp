/*
 * Turns a password into a level from 0 to 4 and paints it as four bars with a word beside them.
 * setPassword keeps the level alone, and the label, the colours and the painting are all derived
 * from it.
 */
#include "ui/features/profile/password_strength_meter.h"

#include "core/theme/account_colors.h"
#include "ui/features/profile/sign_in_rules.h"
#include "ui/painting/paint_helpers.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QPainter>

#include <array>
#include <cmath>

namespace quorvane::ui {

namespace {

constexpr qreal kBarHeight = 3;
constexpr qreal kBarGap = 4;
constexpr qreal kLabelGap = 4;
constexpr qreal kLabelSize = 12; // 9 points
constexpr int kLabelWeight = 600;

// The words stand in every interface language.
const std::array<QString, 5> kLabels{QString(), QStringLiteral("Weak"), QStringLiteral("Fair"), QStringLiteral("Good"),
                                     QStringLiteral("Strong")};
// Indexed by level, like kLabels. The lookups are unchecked, so passwordStrengthLevel has to stay
// within 0 to 4.
constexpr std::array<QRgb, 5> kColors{brand::account::strengthEmpty, brand::account::strengthWeak,
                                      brand::account::strengthFair, brand::account::strengthGood,
                                      brand::account::strengthStrong};

} // namespace

PasswordStrengthMeter::PasswordStrengthMeter(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _context->follow(this);
}

void PasswordStrengthMeter::setPassword(const QString &password) {
    const int level = passwordStrengthLevel(password);
    // Most keystrokes leave the level alone and need no repaint. The size never depends on the
    // level, so update() is enough.
    if (level != _level) {
        _level = level;
        update();
    }
}

QString PasswordStrengthMeter::label() const { return kLabels[std::size_t(_level)]; }

QColor PasswordStrengthMeter::barColor(int index) const {
    // Lit bars share the level's colour: at level 2, bars 1 and 2 are both "Fair" and bars 3 and 4
    // are empty.
    return QColor::fromRgba(_level >= index ? kColors[std::size_t(_level)] : brand::account::strengthEmpty);
}

QColor PasswordStrengthMeter::labelColor() const {
    return _level == 0 ? _context->theme().colors().muted : QColor::fromRgba(kColors[std::size_t(_level)]);
}

QSize PasswordStrengthMeter::sizeHint() const {
    const QFontMetricsF metrics(pixelFont(*_context, kLabelSize, kLabelWeight));
    return QSize(240, int(std::ceil(std::max(metrics.height(), kBarHeight))));
}

void PasswordStrengthMeter::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = pixelFont(*_context, kLabelSize, kLabelWeight);
    const QFontMetricsF metrics(font);
    // Room for the longest word, so the bars keep their width as the level changes.
    qreal labelWidth = 0;
    for (const QString &word : kLabels) {
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(word));
    }
    const qreal barsWidth = std::max<qreal>(0, width() - labelWidth - kLabelGap);
    // At width 240 with a longest word of 36, barsWidth is 200 and a bar is (200 - 12) / 4 = 47.
    // The bars start at 0, 51, 102 and 153, and the word at 204.
    const qreal bar = (barsWidth - 3 * kBarGap) / 4;
    const qreal y = (height() - kBarHeight) / 2;
    painter.setPen(Qt::NoPen);
    for (int i = 1; i <= 4; ++i) {
        // Bars and word are placed from the left and both pass through visualRect, so they turn
        // together.
        const QRectF box = visualRect(this, QRectF((i - 1) * (bar + kBarGap), y, bar, kBarHeight));
        painter.setBrush(barColor(i));
        painter.drawRoundedRect(box, kBarHeight / 2, kBarHeight / 2);
    }
    painter.setFont(font);
    painter.setPen(labelColor());
    const QRectF text = visualRect(this, QRectF(barsWidth + kLabelGap, 0, labelWidth, height()));
    painter.drawText(text, startAlignment(this) | Qt::AlignVCenter, label());
}

} // namespace quorvane::ui
