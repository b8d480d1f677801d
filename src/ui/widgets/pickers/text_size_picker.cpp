#include "ui/widgets/pickers/text_size_picker.h"

#include "core/state/app_state.h"
#include "core/theme/app_fonts.h"
#include "ui/overlays/overlay_host.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/tap_target.h"
#include "ui/widgets/pickers/picker_sheet.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr int kTileHeight = 84;
constexpr qreal kTileRadius = 18;

// One size: "Aa" at the size's scale over its name; accent-tinted with an accent border when it is the
// reader's current size.
class TextSizeTile : public TapTarget {
public:
    TextSizeTile(UiContext *context, TextSizeChoice choice, QString label, bool selected, std::function<void()> onTap,
                 QWidget *parent)
        : TapTarget(context, parent), _choice(choice), _label(std::move(label)), _selected(selected) {
        setObjectName(QStringLiteral("textSize-") + QString::fromLatin1(choice.labelKey));
        setProperty("selected", selected);
        setAccessibleName(_label);
        setFixedHeight(kTileHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setOnTap(std::move(onTap));
    }

    bool isSelected() const { return _selected; }

protected:
    QPainterPath tapShape() const override {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kTileRadius, kTileRadius);
        return path;
    }

    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppTheme &theme = context()->theme();
        const AppColors &colors = theme.colors();
        QColor fill = colors.surface;
        QColor border = colors.line;
        if (_selected) {
            fill = colors.accent;
            fill.setAlphaF(0.10);
            border = colors.accent;
        }
        painter.fillPath(tapShape(), fill);
        painter.setPen(QPen(border, _selected ? 1.5 : 1));
        painter.drawPath(tapShape());

        // The sample shows each size as it is, apart from the reader's current scale.
        const QFont sample = textFont(TextStyle{17 * _choice.scale, 700, 0, {}, {}}, context()->language(), 1.0);
        const QFont name = textFont(TextStyle{10 * _choice.scale, 500, 0, {}, {}}, context()->language(), 1.0);
        const qreal sampleHeight = QFontMetricsF(sample).height();
        const qreal nameHeight = QFontMetricsF(name).height();
        const qreal top = (height() - sampleHeight - 4 - nameHeight) / 2;
        painter.setFont(sample);
        painter.setPen(_selected ? colors.accent : colors.ink);
        painter.drawText(QRectF(0, top, width(), sampleHeight), Qt::AlignCenter, QStringLiteral("Aa"));
        painter.setFont(name);
        painter.setPen(colors.muted);
        painter.drawText(QRectF(6, top + sampleHeight + 4, width() - 12, nameHeight), Qt::AlignCenter,
                         QFontMetricsF(name).elidedText(_label, Qt::ElideRight, width() - 12));
        QColor ink = colors.accent;
        ink.setAlphaF(0.12);
        paintInk(&painter, ink);
    }

private:
    TextSizeChoice _choice;
    QString _label;
    bool _selected;
};

} // namespace

const QList<TextSizeChoice> &textSizeChoices() {
    static const QList<TextSizeChoice> choices{{0.92, "small"}, {1.0, "standard"}, {1.12, "large"}};
    return choices;
}

bool isTextSizeSelected(double current, double choice) { return std::abs(current - choice) < 0.01; }

QWidget *buildTextSizeSheet(const ScreenServices &services) {
    AppState *state = services.state;
    const L10n l10n = state->l10n();
    auto *sheet = new PickerSheet(services.ui, l10n.t(QStringLiteral("fontSize")));
    auto *row = new QWidget;
    auto *tiles = new QHBoxLayout(row);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setSpacing(10);
    for (const TextSizeChoice &choice : textSizeChoices()) {
        const double scale = choice.scale;
        tiles->addWidget(new TextSizeTile(services.ui, choice, l10n.t(QString::fromLatin1(choice.labelKey)),
                                          isTextSizeSelected(state->textScale(), scale),
                                          [state, sheet, scale] {
                                              state->setTextScale(scale);
                                              OverlayHost::close(sheet, scale);
                                          },
                                          row),
                         1);
    }
    sheet->addContent(row);
    return sheet;
}

QCoro::Task<> showTextSizePicker(ScreenServices services, QPointer<QWidget> from) {
    OverlayHost *host = from ? OverlayHost::of(from) : nullptr;
    if (!host) {
        co_return;
    }
    co_await host->showSheet(buildTextSizeSheet(services), {.dragHandle = true});
}

} // namespace quorvane::ui
