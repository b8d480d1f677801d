#include "ui/widgets/pickers/language_pill.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "core/theme/shell_colors.h"
#include "ui/icons/icon_painter.h"
#include "ui/painting/paint_helpers.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/language_flag.h"
#include "ui/widgets/pickers/language_picker.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr qreal kPadStart = 10;
constexpr qreal kPadEnd = 8;
constexpr qreal kFlagWidth = 19;
constexpr qreal kArrow = 16;
constexpr qreal kGap = 7;
constexpr int kHeight = 36;

QFont nameFont(const UiContext &ui) { return pixelFont(ui, 11.5, 700); }

} // namespace

LanguagePill::LanguagePill(ScreenServices services, QWidget *parent)
    : TapTarget(services.ui, parent), _services(std::move(services)), _shown(_services.state->language()) {
    setObjectName(QStringLiteral("languagePill"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(_shown.nativeName());
    connect(_services.state, &AppState::changed, this, [this] {
        if (_services.state->language() != _shown) {
            _shown = _services.state->language();
            setAccessibleName(_shown.nativeName());
            updateGeometry();
            update();
        }
    });
    setOnTap([this] { detach(showLanguagePicker(_services, this), QStringLiteral("Language sheet")); });
}

QSize LanguagePill::sizeHint() const {
    const qreal name = QFontMetricsF(nameFont(*context())).horizontalAdvance(_shown.nativeName());
    return {int(std::ceil(kPadStart + kFlagWidth + kGap + name + 4 + kArrow + kPadEnd)), kHeight};
}

QPainterPath LanguagePill::tapShape() const {
    QPainterPath path;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    return path;
}

void LanguagePill::paintEvent(QPaintEvent *) {
    WidgetPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppTheme &theme = context()->theme();
    const AppColors &colors = theme.colors();
    painter.fillPath(tapShape(), QColor::fromRgba(theme.isDark() ? shell_colors::pillDark : shell_colors::pillLight));
    painter.setPen(QPen(colors.line, 1));
    painter.drawPath(tapShape());

    const QSizeF flag = LanguageFlag::size(kFlagWidth);
    LanguageFlag::paint(&painter, visualRect(this, QRectF(kPadStart, (height() - flag.height()) / 2, flag.width(), flag.height())),
                        *context(), _shown);
    const QFont font = nameFont(*context());
    const qreal nameLeft = kPadStart + kFlagWidth + kGap;
    const qreal nameWidth = std::max<qreal>(0, width() - nameLeft - 4 - kArrow - kPadEnd);
    painter.setFont(font);
    painter.setPen(colors.ink);
    painter.drawText(visualRect(this, QRectF(nameLeft, 0, nameWidth, height())), Qt::AlignCenter,
                     QFontMetricsF(font).elidedText(_shown.nativeName(), Qt::ElideRight, nameWidth));
    IconPainter::paint(&painter, visualRect(this, QRectF(width() - kPadEnd - kArrow, (height() - kArrow) / 2, kArrow, kArrow)),
                       u"keyboard_arrow_down", colors.muted);
    paintInk(&painter, withOpacity(colors.accent, 0.12));
}

} // namespace quorvane::ui
