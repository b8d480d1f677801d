#include "ui/features/article/share_sheet.h"

#include "core/l10n/l10n.h"
#include "platform/clipboard.h"
#include "ui/features/article/reading_button.h"
#include "ui/icons/icon_painter.h"
#include "ui/overlays/overlay_host.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/text/plain_tool_tip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

// The link in a tinted box after a link icon, on one line, cut with an ellipsis.
class LinkBox : public QWidget {
public:
    LinkBox(UiContext *context, QString link, QWidget *parent) : QWidget(parent), _context(context), _link(std::move(link)) {
        _context->follow(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(_link);
        setPlainToolTip(this, _link);
    }

    QSize sizeHint() const override { return {240, 52}; }
    QSize minimumSizeHint() const override { return {80, 52}; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors &colors = _context->theme().colors();
        QColor tint = colors.accent;
        tint.setAlphaF(_context->theme().isDark() ? 0.16 : 0.07);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 14, 14);
        painter.fillPath(box, tint);

        const bool rtl = layoutDirection() == Qt::RightToLeft;
        constexpr qreal padding = 14;
        constexpr qreal icon = 20;
        const qreal iconLeft = rtl ? width() - padding - icon : padding;
        IconPainter::paint(&painter, QRectF(iconLeft, (height() - icon) / 2, icon, icon), u"link", colors.accent);

        const QFont font = _context->font(TextRole::BodyMedium);
        const QFontMetricsF metrics(font);
        const qreal textWidth = width() - 2 * padding - icon - 10;
        const QRectF textRect(rtl ? padding : padding + icon + 10, 0, textWidth, height());
        painter.setFont(font);
        painter.setPen(colors.ink);
        // An address reads left to right whatever the interface's direction; in a right-to-left layout it
        // sits against the right edge, next to its icon.
        painter.setLayoutDirection(Qt::LeftToRight);
        painter.drawText(textRect, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::TextSingleLine,
                         metrics.elidedText(_link, Qt::ElideRight, textWidth));
    }

private:
    UiContext *_context;
    QString _link;
};

} // namespace

ShareSheet::ShareSheet(UiContext *context, const L10n &l10n, QString link, platform::Clipboard *clipboard, QWidget *parent)
    : QWidget(parent), _link(std::move(link)), _clipboard(clipboard) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(22, 14, 22, 22);
    column->setSpacing(14);

    auto *title = new TextView(context, TextRole::TitleLarge, l10n.t(QStringLiteral("share")), this);
    column->addWidget(title);
    column->addWidget(new LinkBox(context, _link, this));
    column->addSpacing(2);
    _copy = new ReadingButton(context, ReadingButton::Kind::Filled, QStringLiteral("content_copy"),
                              l10n.t(QStringLiteral("copyLink")), [this] { copy(); }, this);
    column->addWidget(_copy);
    _original = new ReadingButton(context, ReadingButton::Kind::Outlined, QStringLiteral("open_in_new"),
                                  l10n.t(QStringLiteral("viewOriginal")),
                                  [this] { OverlayHost::close(this, QString::fromLatin1(kViewOriginal)); }, this);
    column->addWidget(_original);
}

void ShareSheet::copy() {
    if (_clipboard) {
        _clipboard->setText(_link);
    }
    OverlayHost::close(this, QString::fromLatin1(kCopied));
}

} // namespace quorvane::ui
