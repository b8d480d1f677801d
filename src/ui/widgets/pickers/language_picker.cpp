#include "ui/widgets/pickers/language_picker.h"

#include "core/state/app_state.h"
#include "ui/icons/icon_painter.h"
#include "ui/overlays/overlay_host.h"
#include "ui/painting/paint_helpers.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/language_flag.h"
#include "ui/widgets/blocks/tap_target.h"
#include "ui/widgets/fit_scroll_area.h"
#include "ui/widgets/pickers/picker_sheet.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QPainter>

namespace quorvane::ui {

namespace {

constexpr int kCellHeight = 64;
constexpr int kGap = 10;
constexpr qreal kRadius = 16;
constexpr qreal kFlagWidth = 28;

// One language: flag, native name over English name, and at the end a check mark (the current
// language, filled with the accent) or the short label.
class LanguageCell : public TapTarget {
public:
    LanguageCell(UiContext *context, AppLanguage language, bool current, std::function<void()> onTap, QWidget *parent)
        : TapTarget(context, parent), _language(language), _current(current) {
        setObjectName(QStringLiteral("language-") + language.code());
        setProperty("selected", current);
        setAccessibleName(language.nativeName());
        setFixedHeight(kCellHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setOnTap(std::move(onTap));
    }

    bool isCurrent() const { return _current; }

protected:
    QPainterPath tapShape() const override {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
        return path;
    }

    void paintEvent(QPaintEvent *) override {
        WidgetPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors &colors = context()->theme().colors();
        if (_current) {
            painter.fillPath(tapShape(), colors.accent);
        } else {
            painter.fillPath(tapShape(), colors.surface);
            painter.setPen(QPen(colors.line, 1));
            painter.drawPath(tapShape());
        }
        const qreal pad = 14;
        const QSizeF flag = LanguageFlag::size(kFlagWidth);
        LanguageFlag::paint(&painter, visualRect(this, QRectF(pad, (height() - flag.height()) / 2, flag.width(), flag.height())),
                            *context(), _language);

        // The end: a check mark or the short label.
        const QFont tagFont = pixelFont(*context(), 11, 800, 0.4);
        const qreal endWidth = _current ? 20 : QFontMetricsF(tagFont).horizontalAdvance(_language.shortLabel());
        const QRectF endBox(width() - pad - endWidth, 0, endWidth, height());
        if (_current) {
            IconPainter::paint(&painter, visualRect(this, QRectF(endBox.left(), (height() - 20) / 2.0, 20, 20)),
                               u"check", Qt::white);
        } else {
            painter.setFont(tagFont);
            painter.setPen(colors.muted);
            painter.drawText(visualRect(this, endBox), Qt::AlignCenter, _language.shortLabel());
        }

        const qreal textLeft = pad + flag.width() + 12;
        const qreal textWidth = std::max<qreal>(0, endBox.left() - 8 - textLeft);
        const QFont nameFont = pixelFontIn(*context(), _language, 14, 700);
        const QFont englishFont = pixelFont(*context(), 11.5, 400);
        const QFontMetricsF nameMetrics(nameFont);
        const QFontMetricsF englishMetrics(englishFont);
        const qreal blockHeight = nameMetrics.height() + 2 + englishMetrics.height();
        const qreal top = (height() - blockHeight) / 2;
        const Qt::Alignment start = startAlignment(this);
        painter.setFont(nameFont);
        painter.setPen(_current ? QColor(Qt::white) : colors.ink);
        painter.drawText(visualRect(this, QRectF(textLeft, top, textWidth, nameMetrics.height())), start,
                         nameMetrics.elidedText(_language.nativeName(), Qt::ElideRight, textWidth));
        painter.setFont(englishFont);
        painter.setPen(_current ? withOpacity(Qt::white, 0.82) : colors.muted);
        painter.drawText(visualRect(this, QRectF(textLeft, top + nameMetrics.height() + 2, textWidth, englishMetrics.height())),
                         start, englishMetrics.elidedText(_language.englishName(), Qt::ElideRight, textWidth));

        paintInk(&painter, _current ? withOpacity(Qt::white, 0.2) : withOpacity(colors.accent, 0.12));
    }

private:
    AppLanguage _language;
    bool _current;
};

} // namespace

QWidget *buildLanguageSheet(const ScreenServices &services) {
    AppState *state = services.state;
    const L10n l10n = state->l10n();
    auto *sheet = new PickerSheet(services.ui, l10n.t(QStringLiteral("chooseLanguage")), l10n.t(QStringLiteral("allLanguages")));
    auto *grid = new QWidget;
    auto *cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setHorizontalSpacing(kGap);
    cells->setVerticalSpacing(kGap);
    const QList<AppLanguage> &languages = AppLanguage::selectable();
    for (qsizetype i = 0; i < languages.size(); ++i) {
        const AppLanguage language = languages[i];
        cells->addWidget(new LanguageCell(services.ui, language, language == state->language(),
                                          [state, sheet, language] {
                                              if (language != state->language()) {
                                                  state->setLanguage(language);
                                              }
                                              OverlayHost::close(sheet, language.code());
                                          },
                                          grid),
                         int(i / 2), int(i % 2));
    }
    cells->setColumnStretch(0, 1);
    cells->setColumnStretch(1, 1);
    auto *scroll = new FitScrollArea(Qt::Vertical);
    scroll->setObjectName(QStringLiteral("languageGrid"));
    scroll->setContent(grid);
    sheet->addContent(scroll, 1);
    return sheet;
}

QCoro::Task<> showLanguagePicker(ScreenServices services, QPointer<QWidget> from) {
    OverlayHost *host = from ? OverlayHost::of(from) : nullptr;
    if (!host) {
        co_return;
    }
    co_await host->showSheet(buildLanguageSheet(services), {.maxHeightFraction = kLanguageSheetHeightFraction});
}

} // namespace quorvane::ui
