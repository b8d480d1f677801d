#include "ui/features/article/prev_next.h"

#include "core/l10n/l10n.h"
#include "ui/painting/styled_text.h"
#include "ui/text/paragraph_layout.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/tap_target.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr qreal kPadding = 16;
constexpr qreal kRadius = 16;
constexpr qreal kLabelGap = 6;

// One neighbour: its label in small accent capitals over its title.
class NeighbourCard : public TapTarget {
public:
    NeighbourCard(UiContext *context, bool alignEnd, QWidget *parent) : TapTarget(context, parent), _alignEnd(alignEnd) {
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        policy.setRetainSizeWhenHidden(true);
        setSizePolicy(policy);
        _title.setMaxLines(2);
    }

    void setStory(std::optional<NewsArticle> story, const QString &label, const QString &title) {
        _story = std::move(story);
        _label = label;
        _title.setText(title);
        setAccessibleName(label + u' ' + title);
        setVisible(_story.has_value());
        updateGeometry();
        update();
    }
    const std::optional<NewsArticle> &story() const { return _story; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        sync();
        _title.layOut(width - 2 * kPadding);
        return int(std::ceil(2 * kPadding + labelFont().pixelSize() * 1.4 + kLabelGap + _title.height()));
    }
    QSize sizeHint() const override { return {240, heightForWidth(240)}; }

protected:
    QPainterPath tapShape() const override {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
        return path;
    }

    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors &colors = context()->theme().colors();
        painter.fillPath(tapShape(), colors.surface);
        painter.setPen(QPen(colors.line, 1));
        painter.drawPath(tapShape());

        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const Qt::Alignment side = _alignEnd ? Qt::AlignTrailing : Qt::AlignLeading;
        const QRectF inner = QRectF(rect()).adjusted(kPadding, kPadding, -kPadding, -kPadding);
        const QFont label = labelFont();
        const qreal labelHeight = label.pixelSize() * 1.4;
        painter.setFont(label);
        painter.setPen(colors.accent);
        const Qt::Alignment physical = (side == Qt::AlignTrailing) != rtl ? Qt::AlignRight : Qt::AlignLeft;
        painter.drawText(QRectF(inner.left(), inner.top(), inner.width(), labelHeight),
                         physical | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextSingleLine, _label.toUpper());

        sync();
        _title.setAlignment(side);
        _title.layOut(inner.width());
        _title.draw(&painter, QPointF(inner.left(), inner.top() + labelHeight + kLabelGap), colors.ink);
        paintInk(&painter, QColor(colors.accent.red(), colors.accent.green(), colors.accent.blue(), 30));
    }

private:
    QFont labelFont() const { return fontOf(*context(), styleOf(*context(), TextRole::LabelMedium, 11, 800)); }
    void sync() const {
        const TextStyle style = styleOf(*context(), TextRole::TitleMedium, 15, 700);
        _title.setFont(fontOf(*context(), style));
        _title.setLineHeight(lineHeightOf(*context(), style));
        _title.setDefaultDirection(layoutDirection());
    }

    bool _alignEnd;
    std::optional<NewsArticle> _story;
    QString _label;
    mutable ParagraphLayout _title;
};

} // namespace

PrevNextCards::PrevNextCards(UiContext *context, std::function<void(const NewsArticle &)> onOpen, QWidget *parent)
    : QWidget(parent), _context(context), _onOpen(std::move(onOpen)) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *previous = new NeighbourCard(context, false, this);
    auto *next = new NeighbourCard(context, true, this);
    previous->setOnTap([this, previous] {
        if (previous->story()) {
            _onOpen(*previous->story());
        }
    });
    next->setOnTap([this, next] {
        if (next->story()) {
            _onOpen(*next->story());
        }
    });
    row->addWidget(previous, 1, Qt::AlignTop);
    row->addWidget(next, 1, Qt::AlignTop);
    _previous = previous;
    _next = next;
    hide();
}

void PrevNextCards::setNeighbours(const StoryNeighbours &neighbours, AppLanguage language, const L10n &l10n) {
    const auto titleOf = [language](const std::optional<NewsArticle> &story) {
        return story ? story->textFor(language).title() : QString();
    };
    static_cast<NeighbourCard *>(_previous)->setStory(neighbours.previous, l10n.t(QStringLiteral("previous")),
                                                      titleOf(neighbours.previous));
    static_cast<NeighbourCard *>(_next)->setStory(neighbours.next, l10n.t(QStringLiteral("next")), titleOf(neighbours.next));
    setVisible(!neighbours.isEmpty());
}

} // namespace quorvane::ui
