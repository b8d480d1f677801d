#include "ui/features/leaderboard/ranked_story_row.h"

#include "ui/painting/styled_text.h"
#include "ui/controls/text_tones.h"
#include "ui/ui_context.h"
#include "ui/widgets/cards/story_card.h"

#include <QPainter>

#include <algorithm>

namespace quorvane::ui {

namespace {
constexpr int kRankWidth = 32;
constexpr int kRankGap = 8;
constexpr qreal kRankSize = 20;
constexpr int kRankTop = 10;
} // namespace

StoryCardLook RankedStoryRow::cardLook() {
    StoryCardLook look;
    look.compact = true;
    look.showSummary = true;
    return look;
}

int RankedStoryRow::cardWidth(int rowWidth) { return std::max(0, rowWidth - kRankWidth - kRankGap); }

RankedStoryRow::RankedStoryRow(const ScreenServices &services, int rank, NewsArticle story, std::function<void()> onTap,
                               QWidget *parent)
    : QWidget(parent), _services(services), _rank(rank) {
    _card = new StoryCard(services, std::move(story), std::move(onTap), cardLook(), this);
    _services.ui->follow(this);
}

QColor RankedStoryRow::rankColor() const {
    return _rank <= 3 ? accentText(*_services.ui) : _services.ui->theme().colors().muted;
}

QRect RankedStoryRow::rankRect() const {
    const int height = int(kRankSize * 1.5 * _services.ui->textScale());
    const int x = layoutDirection() == Qt::RightToLeft ? width() - kRankWidth : 0;
    return QRect(x, kRankTop, kRankWidth, height);
}

void RankedStoryRow::resizeEvent(QResizeEvent *) {
    const int cardWidthNow = cardWidth(width());
    const int x = layoutDirection() == Qt::RightToLeft ? 0 : width() - cardWidthNow;
    _card->setGeometry(x, 0, cardWidthNow, height());
}

void RankedStoryRow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setFont(fontOf(*_services.ui, styleOf(*_services.ui, TextRole::HeadlineSmall, kRankSize, 800)));
    painter.setPen(rankColor());
    painter.drawText(rankRect(), Qt::AlignHCenter | Qt::AlignTop, QString::number(_rank));
}

} // namespace quorvane::ui
