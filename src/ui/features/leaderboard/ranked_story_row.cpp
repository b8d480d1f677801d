#include "ui/features/leaderboard/ranked_story_row.h"

#include "core/state/app_state.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr int kRankWidth = 34;
constexpr int kRankGap = 8;
constexpr qreal kRankSize = 20;

// Stand-in until the story cards land: the title in a tappable box.
class InterimCard : public QWidget {
public:
    InterimCard(UiContext *context, const NewsArticle &story, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), _onTap(std::move(onTap)) {
        auto *column = new QVBoxLayout(this);
        column->addWidget(new TextView(context, TextRole::TitleMedium, story.textFor(context->language()).title(), this));
    }
    static int heightFor(int) { return 120; }

protected:
    void mouseReleaseEvent(QMouseEvent *) override {
        if (_onTap) {
            _onTap();
        }
    }

private:
    std::function<void()> _onTap;
};

} // namespace

RankedStoryRow::RankedStoryRow(const ScreenServices &services, int rank, NewsArticle story, std::function<void()> onTap,
                               QWidget *parent)
    : QWidget(parent), _services(services), _rank(rank) {
    _card = new InterimCard(services.ui, story, std::move(onTap), this);
    _services.ui->follow(this);
}

int RankedStoryRow::heightFor(const ScreenServices &services, const NewsArticle &story, int width) {
    return InterimCard::heightFor(width - kRankWidth - kRankGap);
}

QColor RankedStoryRow::rankColor() const {
    const AppColors &colors = _services.ui->theme().colors();
    return _rank <= 3 ? colors.accent : colors.muted;
}

QRect RankedStoryRow::rankRect() const {
    const QRect logical(0, 0, kRankWidth, int(kRankSize * 1.6 * _services.ui->textScale()) + 8);
    return layoutDirection() == Qt::RightToLeft ? QRect(width() - kRankWidth, 0, kRankWidth, logical.height()) : logical;
}

void RankedStoryRow::resizeEvent(QResizeEvent *) {
    const int cardWidth = std::max(0, width() - kRankWidth - kRankGap);
    const int x = layoutDirection() == Qt::RightToLeft ? 0 : kRankWidth + kRankGap;
    _card->setGeometry(x, 0, cardWidth, height());
}

void RankedStoryRow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    QFont font = _services.ui->font(TextRole::TitleLarge);
    font.setPixelSize(qRound(kRankSize * _services.ui->textScale()));
    font.setWeight(QFont::ExtraBold);
    painter.setFont(font);
    painter.setPen(rankColor());
    painter.drawText(rankRect(), Qt::AlignHCenter | Qt::AlignTop, QString::number(_rank));
}

} // namespace quorvane::ui
