/*
 * Builds a sheet of speed chips and shows it on the overlay of the caller's window. One list of
 * rates drives a loop that makes a chip per rate and marks the one matching the current speech
 * rate. A tap writes the new rate to the app state and then closes the sheet, which ends the wait
 * of the coroutine that opened it. A chip's selected look is fixed when it is built, so each
 * showing builds a fresh sheet.
 */
#include "ui/features/profile/speed_picker.h"

#include "core/state/app_state.h"
#include "ui/features/profile/profile_values.h"
#include "ui/layout/wrap_layout.h"
#include "ui/overlays/overlay_host.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/tap_target.h"
#include "ui/widgets/pickers/picker_sheet.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace quorvane::ui {

namespace {

// One speed as a rounded chip, filled with the accent and lettered white when chosen.
class SpeedChip : public TapTarget {
public:
    // The label comes from the rate through speedValue and also forms the object name, so a change
    // in that formatting changes the name by which the chip can be looked up.
    SpeedChip(UiContext *context, double rate, bool selected, std::function<void()> onTap, QWidget *parent)
        : TapTarget(context, parent), _label(speedValue(rate)), _selected(selected) {
        setObjectName(QStringLiteral("speed-") + _label);
        setProperty("selected", selected);
        setAccessibleName(_label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setOnTap(std::move(onTap));
    }

    QSize sizeHint() const override {
        // Measured with the same font that paintEvent draws with; the extra 36 and 18 leave 18 px
        // at each side and 9 px above and below the text.
        const QFontMetrics metrics(labelFont());
        return {metrics.horizontalAdvance(_label) + 36, metrics.height() + 18};
    }

protected:
    QPainterPath tapShape() const override {
        QPainterPath path;
        // The half-pixel inset keeps the 1 px outline inside the widget. A chip 40 px high gives a
        // box of 39 and a radius of 19.5, so the ends are half circles.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        path.addRoundedRect(box, box.height() / 2, box.height() / 2);
        return path;
    }

    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors &colors = context()->theme().colors();
        painter.fillPath(tapShape(), _selected ? colors.accent : colors.chipBackground);
        if (!_selected) {
            painter.setPen(QPen(colors.line, 1));
            painter.drawPath(tapShape());
        }
        QColor ink = colors.accent;
        ink.setAlphaF(0.12);
        // Painted after the fill and before the label, so the tap ink covers the chip but not its
        // letters.
        paintInk(&painter, ink);
        painter.setFont(labelFont());
        painter.setPen(_selected ? QColor(Qt::white) : colors.ink);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, _label);
    }

private:
    QFont labelFont() const {
        QFont font = context()->font(TextRole::LabelLarge);
        font.setWeight(QFont::DemiBold);
        return font;
    }

    QString _label;
    bool _selected;
};

} // namespace

const QList<double> &speedChoices() {
    static const QList<double> choices{0.75, 1.0, 1.25, 1.5, 2.0};
    return choices;
}

QWidget *buildSpeedSheet(const ScreenServices &services) {
    AppState *state = services.state;
    auto *sheet = new PickerSheet(services.ui, state->l10n().t(QStringLiteral("speed")));
    auto *chips = new QWidget;
    auto *wrap = new WrapLayout(chips, 10, 10);
    for (const double rate : speedChoices()) {
        // Compares with a tolerance because the rates are doubles. The choices lie at least 0.25
        // apart, so at most one chip matches: 1.255 selects 1.25, while 1.1 selects none.
        wrap->addWidget(new SpeedChip(services.ui, rate, std::abs(state->speechRate() - rate) < 0.01,
                                      [state, sheet, rate] {
                                          // The rate is set before the sheet closes, so code
                                          // resuming after the close already finds the new value.
                                          state->setSpeechRate(rate);
                                          OverlayHost::close(sheet, rate);
                                      },
                                      chips));
    }
    sheet->addContent(chips);
    return sheet;
}

QCoro::Task<> showSpeedPicker(ScreenServices services, QPointer<QWidget> from) {
    // The arguments are held by value in the coroutine, and the QPointer reads as null once its
    // widget is destroyed. The sheet is built only after a host is found, so none is left without
    // an owner.
    OverlayHost *host = from ? OverlayHost::of(from) : nullptr;
    if (!host) {
        co_return;
    }
    co_await host->showSheet(buildSpeedSheet(services), {.dragHandle = true});
}

} // namespace quorvane::ui
