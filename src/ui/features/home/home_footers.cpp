#include "ui/features/home/home_footers.h"

#include "core/services/api_config.h"
#include "core/theme/story_colors.h"
#include "ui/features/home/home_label.h"
#include "ui/features/home/home_style.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/brand_mark.h"

#include <QBoxLayout>
#include <QPainter>
#include <QUrl>

namespace quorvane::ui::home {

namespace {
// The site links of the wide footer, the same in every language.
const QString kSiteLinks = QStringLiteral("about · terms · privacy · contact");
} // namespace

QString publisherNotice() { return QStringLiteral("© Quorvane Media. All rights reserved."); }

QString shownWebAddress() {
    const QUrl address(ApiConfig::defaultAddress());
    return address.host() + address.path();
}

MobileFooter::MobileFooter(UiContext *context, QWidget *parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kMobileMargin, 24, kMobileMargin, 8);
    column->setSpacing(8);
    column->addWidget(new BrandMark(context, {.compact = true, .light = false, .showTagline = true}, this), 0,
                      Qt::AlignHCenter);
    _tagline = new HomeLabel(context, TextRole::BodySmall, 12, 500, HomeLabel::Tone::Muted, this);
    _tagline->setAlignment(Qt::AlignHCenter);
    column->addWidget(_tagline);
    auto *notice = new HomeLabel(context, TextRole::BodySmall, 11, 400, HomeLabel::Tone::Muted, this);
    notice->setAlignment(Qt::AlignHCenter);
    notice->setText(publisherNotice());
    column->addWidget(notice);
}

void MobileFooter::setTagline(const QString &appTagline) { _tagline->setText(appTagline + QStringLiteral(" · ") + shownWebAddress()); }

QString MobileFooter::taglineLine() const { return _tagline->text(); }

WideFooter::WideFooter(UiContext *context, QWidget *parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kWideMargin + 24, 22, kWideMargin + 24, 22);
    row->setSpacing(16);
    row->addWidget(new BrandMark(context, {.compact = true, .light = true, .showTagline = false}, this), 0, Qt::AlignVCenter);
    row->addStretch(1);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *links = new HomeLabel(context, TextRole::BodySmall, 12.5, 600, HomeLabel::Tone::FaintWhite, this);
    links->setText(kSiteLinks);
    links->setAlignment(Qt::AlignTrailing);
    auto *notice = new HomeLabel(context, TextRole::BodySmall, 11.5, 400, HomeLabel::Tone::FaintWhite, this);
    notice->setText(publisherNotice());
    notice->setAlignment(Qt::AlignTrailing);
    texts->addWidget(links);
    texts->addWidget(notice);
    row->addLayout(texts);
}

void WideFooter::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(brand::pictureInk));
    painter.drawRoundedRect(QRectF(rect()).adjusted(kWideMargin, 0, -kWideMargin, 0), 24, 24);
}

} // namespace quorvane::ui::home
