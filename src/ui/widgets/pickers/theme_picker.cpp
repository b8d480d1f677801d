#include "ui/widgets/pickers/theme_picker.h"

#include "core/state/app_state.h"
#include "core/theme/shell_colors.h"
#include "ui/painting/paint_helpers.h"
#include "ui/icons/icon_painter.h"
#include "ui/overlays/overlay_host.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/tap_target.h"
#include "ui/widgets/pickers/picker_sheet.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

namespace quorvane::ui {

namespace {

constexpr qreal kRadius = 18;
constexpr qreal kPadding = 10;
constexpr qreal kPreviewHeight = 62;
constexpr qreal kIconSize = 16;

// One theme: a card in the preview's tones with a miniature page (a short accent bar, a full-width bar
// and a 60 px bar) over the icon and the label.
class ThemeOption : public TapTarget {
public:
    ThemeOption(UiContext *context, ThemeChoice choice, QString label, bool selected, std::function<void()> onTap,
                QWidget *parent)
        : TapTarget(context, parent), _choice(choice), _label(std::move(label)), _selected(selected) {
        setObjectName(QStringLiteral("theme-") + QString::fromLatin1(choice.labelKey));
        setProperty("selected", selected);
        setAccessibleName(_label);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setOnTap(std::move(onTap));
    }

    QSize sizeHint() const override {
        const qreal label = QFontMetricsF(labelFont()).height();
        return QSize(120, int(std::ceil(kPadding + kPreviewHeight + 10 + std::max(label, kIconSize) + kPadding)));
    }

protected:
    QFont labelFont() const { return pixelFont(*context(), 12.5, 700); }

    QPainterPath tapShape() const override {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kRadius, kRadius);
        return path;
    }

    void paintEvent(QPaintEvent *) override {
        using namespace shell_colors;
        WidgetPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors &colors = context()->theme().colors();
        const bool light = _choice.lightPreview;
        const QColor card = QColor::fromRgba(light ? previewLightPage : previewDarkPage);
        const QColor bar = QColor::fromRgba(light ? previewLightBar : previewDarkBar);
        const QColor text = QColor::fromRgba(light ? newsletterInk : previewDarkText);

        painter.fillPath(tapShape(), card);
        painter.setPen(_selected ? QPen(colors.accent, 2) : QPen(colors.line, 1));
        painter.drawPath(tapShape());

        // The miniature page.
        const QRectF page(kPadding, kPadding, width() - 2 * kPadding, kPreviewHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(bar, 0.45));
        painter.drawRoundedRect(page, 10, 10);
        const qreal inner = 10;
        painter.setBrush(colors.accent);
        painter.drawRoundedRect(visualRect(this, QRectF(page.left() + inner, page.top() + 12, 28, 6)), 3, 3);
        painter.setBrush(bar);
        painter.drawRoundedRect(QRectF(page.left() + inner, page.top() + 26, page.width() - 2 * inner, 8), 4, 4);
        painter.drawRoundedRect(visualRect(this, QRectF(page.left() + inner, page.top() + 40, std::min<qreal>(60, page.width() - 2 * inner), 8)), 4, 4);

        // The icon and the label, on one line.
        const qreal lineTop = page.bottom() + 10;
        const QFont font = labelFont();
        const qreal lineHeight = std::max(QFontMetricsF(font).height(), kIconSize);
        const QRectF iconBox(kPadding, lineTop + (lineHeight - kIconSize) / 2, kIconSize, kIconSize);
        IconPainter::paint(&painter, visualRect(this, iconBox), QString::fromLatin1(_choice.icon),
                           _selected ? colors.accent : text);
        const qreal labelLeft = iconBox.right() + 6;
        const qreal labelWidth = width() - kPadding - labelLeft;
        painter.setFont(font);
        painter.setPen(text);
        const QString shown = QFontMetricsF(font).elidedText(_label, Qt::ElideRight, labelWidth);
        painter.drawText(visualRect(this, QRectF(labelLeft, lineTop, labelWidth, lineHeight)),
                         startAlignment(this),
                         shown);
        QColor ink = colors.accent;
        ink.setAlphaF(0.12);
        paintInk(&painter, ink);
    }

private:
    ThemeChoice _choice;
    QString _label;
    bool _selected;
};

} // namespace

const QList<ThemeChoice> &themeChoices() {
    static const QList<ThemeChoice> choices{{ThemeMode::Light, "light", "light_mode", true},
                                            {ThemeMode::Dark, "dark", "dark_mode", false},
                                            {ThemeMode::System, "system", "brightness_auto", true}};
    return choices;
}

QWidget *buildThemeSheet(const ScreenServices &services) {
    AppState *state = services.state;
    const L10n l10n = state->l10n();
    auto *sheet = new PickerSheet(services.ui, l10n.t(QStringLiteral("theme")));
    auto *row = new QWidget;
    auto *options = new QHBoxLayout(row);
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(10);
    for (const ThemeChoice &choice : themeChoices()) {
        const ThemeMode mode = choice.mode;
        options->addWidget(new ThemeOption(services.ui, choice, l10n.t(QString::fromLatin1(choice.labelKey)),
                                           state->themeMode() == mode,
                                           [state, sheet, mode] {
                                               state->setThemeMode(mode);
                                               OverlayHost::close(sheet, themeModeName(mode));
                                           },
                                           row),
                           1);
    }
    sheet->addContent(row);
    return sheet;
}

QCoro::Task<> showThemePicker(ScreenServices services, QPointer<QWidget> from) {
    OverlayHost *host = from ? OverlayHost::of(from) : nullptr;
    if (!host) {
        co_return;
    }
    co_await host->showSheet(buildThemeSheet(services), {.dragHandle = true});
}

} // namespace quorvane::ui
