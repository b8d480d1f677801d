#include "sample_panel.h"

#include "sample_texts.h"
#include "sample_widgets.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::tools {

namespace {

QString describe(const TextStyle &style) {
    QString text = QStringLiteral("%1 / %2").arg(style.size).arg(style.weight);
    if (style.letterSpacing != 0) {
        text += QStringLiteral(" / %1").arg(style.letterSpacing);
    }
    if (style.height) {
        text += QStringLiteral(" / ×%1").arg(*style.height);
    }
    return text;
}

} // namespace

SamplePanel::SamplePanel(const AppTheme &theme, AppLanguage language, QWidget *parent)
    : QWidget(parent), _background(theme.colors().pageBackground) {
    setLayoutDirection(language.rtl() ? Qt::RightToLeft : Qt::LeftToRight);
    const SampleTexts texts = sampleTextsFor(language);
    const AppColors &colors = theme.colors();
    const TextStyle &caption = theme.textStyle(TextRole::LabelMedium);
    const QFont captionFont = theme.font(TextRole::LabelMedium, AppLanguage::English);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(28, 24, 28, 28);
    column->setSpacing(6);
    const auto addText = [&](const QString &text, TextRole role, AppLanguage in) {
        column->addWidget(new StyledText(text, theme.textStyle(role), theme.font(role, in)));
    };

    addText(QStringLiteral("QUORVANE THEME · %1 · %2").arg(language.englishName().toUpper(), theme.isDark() ? "DARK" : "LIGHT"),
            TextRole::LabelMedium, AppLanguage::English);
    column->addSpacing(6);

    for (int index = 0; index < kTextRoleCount; ++index) {
        const TextRole role = TextRole(index);
        const TextStyle &style = theme.textStyle(role);
        const bool bodyText = role == TextRole::BodyLarge || role == TextRole::BodyMedium || role == TextRole::BodySmall;
        const bool labelText = role >= TextRole::LabelLarge;
        column->addWidget(new StyledText(textRoleName(role) + QStringLiteral("  ") + describe(style), caption, captionFont,
                                         colors.muted));
        addText(bodyText ? texts.body : labelText ? texts.switchLabel : texts.headline, role, language);
        column->addSpacing(4);
    }

    column->addSpacing(8);
    column->addWidget(new DividerLine(theme.divider()));
    column->addSpacing(12);

    auto *controls = new QHBoxLayout;
    controls->setSpacing(12);
    controls->addWidget(new SampleSwitch(theme.switchStyle(), true));
    controls->addWidget(new SampleSwitch(theme.switchStyle(), false));
    controls->addWidget(new StyledText(texts.switchLabel, theme.textStyle(TextRole::BodyMedium), theme.font(TextRole::BodyMedium, language)), 1,
                        Qt::AlignVCenter);
    controls->addWidget(new SampleChip(theme, language, texts.chip));
    column->addLayout(controls);
    column->addSpacing(12);

    column->addWidget(new SampleInput(theme, language, texts.searchQuery, true));
    column->addSpacing(8);
    column->addWidget(new SampleInput(theme, language, texts.searchHint, false));
    column->addSpacing(16);

    const CardStyle &cardStyle = theme.card();
    auto *card = new SurfaceBox(cardStyle.color, cardStyle.radius);
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(20, 18, 20, 20);
    cardColumn->setSpacing(8);
    auto *chipRow = new QHBoxLayout;
    chipRow->addWidget(new SampleChip(theme, language, texts.chip));
    chipRow->addStretch(1);
    cardColumn->addLayout(chipRow);
    cardColumn->addWidget(new StyledText(texts.cardTitle, theme.textStyle(TextRole::TitleLarge), theme.font(TextRole::TitleLarge, language)));
    cardColumn->addWidget(new StyledText(texts.body, theme.textStyle(TextRole::BodyMedium), theme.font(TextRole::BodyMedium, language)));
    column->addWidget(card);
    column->addSpacing(28);

    // A floating panel on the soft shadow, the way dialogs and the read-aloud bar float.
    const DialogStyle &dialogStyle = theme.dialog();
    auto *floating = new SurfaceBox(dialogStyle.background, dialogStyle.radius);
    floating->setShadow(theme);
    auto *floatingColumn = new QVBoxLayout(floating);
    floatingColumn->setContentsMargins(20, 16, 20, 16);
    floatingColumn->addWidget(new StyledText(texts.headline, theme.textStyle(TextRole::TitleMedium), theme.font(TextRole::TitleMedium, language)));
    column->addWidget(floating);
    column->addSpacing(36);

    const SnackBarStyle &snackStyle = theme.snackBar();
    auto *snack = new SurfaceBox(snackStyle.background, snackStyle.radius);
    auto *snackColumn = new QVBoxLayout(snack);
    snackColumn->setContentsMargins(16, 14, 16, 14);
    snackColumn->addWidget(new StyledText(texts.snackBar, theme.textStyle(snackStyle.textStyle), theme.font(snackStyle.textStyle, language),
                                          snackStyle.textColor));
    column->addWidget(snack);
}

void SamplePanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), _background);
}

} // namespace quorvane::tools
