#include "ui/features/channels/sort_sheet.h"

#include "core/l10n/l10n.h"
#include "core/state/app_state.h"
#include "ui/icons/icon_painter.h"
#include "ui/overlays/overlay_host.h"
#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/tap_target.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr int kRowHeight = 56;
constexpr qreal kIconSize = 22;
constexpr qreal kPaddingX = 20;
constexpr qreal kGap = 16;

class SortRow : public TapTarget {
public:
    SortRow(UiContext *context, QString icon, QString label, bool checked, std::function<void()> onTap, QWidget *parent)
        : TapTarget(context, parent), _icon(std::move(icon)), _label(std::move(label)), _checked(checked) {
        setFixedHeight(kRowHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(_label);
        setOnTap(std::move(onTap));
    }
    QSize sizeHint() const override {
        const QFontMetricsF metrics(fontOf(*context(), styleOf(*context(), TextRole::BodyLarge, 15, 600)));
        return QSize(int(std::ceil(2 * kPaddingX + 2 * (kIconSize + kGap) + metrics.horizontalAdvance(_label))), kRowHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const UiContext &ui = *context();
        const AppColors &colors = ui.theme().colors();
        const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        const auto place = [&](qreal x, qreal w) {
            return rightToLeft ? QRectF(width() - x - w, 0, w, height()) : QRectF(x, 0, w, height());
        };
        const qreal iconTop = (height() - kIconSize) / 2;
        const QRectF icon = place(kPaddingX, kIconSize);
        IconPainter::paint(&painter, QRectF(icon.left(), iconTop, kIconSize, kIconSize), _icon, colors.ink);
        const qreal textX = kPaddingX + kIconSize + kGap;
        const qreal textWidth = width() - textX - kPaddingX - kIconSize - kGap;
        const QFont font = fontOf(ui, styleOf(ui, TextRole::BodyLarge, 15, 600));
        painter.setFont(font);
        painter.setPen(colors.ink);
        painter.drawText(place(textX, textWidth), QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter) | Qt::TextSingleLine,
                         QFontMetricsF(font).elidedText(_label, Qt::ElideRight, textWidth));
        if (_checked) {
            const QRectF check = place(width() - kPaddingX - kIconSize, kIconSize);
            IconPainter::paint(&painter, QRectF(check.left(), iconTop, kIconSize, kIconSize), u"check", colors.accent);
        }
        QColor ink = colors.ink;
        ink.setAlphaF(0.08);
        paintInk(&painter, ink);
    }

private:
    QString _icon;
    QString _label;
    bool _checked;
};

} // namespace

SortSheet::SortSheet(UiContext *context, const L10n &l10n, bool mostRead, std::function<void(bool)> onChoose,
                     QWidget *parent)
    : QWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 14);
    column->setSpacing(0);
    const auto choose = [this, onChoose](bool value) {
        if (onChoose) {
            onChoose(value);
        }
        OverlayHost::close(this, value);
    };
    _latest = new SortRow(context, QStringLiteral("schedule"), l10n.t(QStringLiteral("sortLatest")), !mostRead,
                          [choose] { choose(false); }, this);
    _popular = new SortRow(context, QStringLiteral("local_fire_department"), l10n.t(QStringLiteral("sortPopular")), mostRead,
                           [choose] { choose(true); }, this);
    column->addWidget(_latest);
    column->addWidget(_popular);
}

QCoro::Task<> showSortSheet(QWidget *from, ScreenServices services) {
    OverlayHost *host = OverlayHost::of(from);
    if (!host) {
        co_return;
    }
    AppState *state = services.state;
    auto *sheet = new SortSheet(services.ui, state->l10n(), state->mostRead(),
                                [state](bool mostRead) { state->setMostRead(mostRead); });
    co_await host->showSheet(sheet, {.owner = from});
}

} // namespace quorvane::ui
