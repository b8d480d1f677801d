#include "ui/features/home/home_cards.h"

#include "core/l10n/l10n.h"
#include "ui/images/news_image.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/category_color.h"
#include "ui/widgets/blocks/tap_target.h"
#include "ui/features/home/home_style.h"

#include <QPainter>

namespace quorvane::ui::home {

namespace {

// Interim card until the shared story cards arrive.
class InterimCard : public TapTarget {
public:
    InterimCard(UiContext *context, ImageLoader images, const NewsArticle &story, bool hero, std::function<void()> onTap,
                QWidget *parent)
        : TapTarget(context, parent), _story(story), _hero(hero), _picture(new NewsImage(context, std::move(images), this)) {
        _picture->setSource(story.imageAsset(), story.imageUrl());
        _picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        setOnTap(std::move(onTap));
        setAccessibleName(story.textFor(context->language()).title());
    }

protected:
    void resizeEvent(QResizeEvent *) override {
        _picture->setGeometry(_hero ? rect() : QRect(0, 0, width(), height() / 2));
    }
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(context()->theme().colors().line, 1));
        painter.setBrush(context()->theme().colors().surface);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
        painter.setPen(context()->theme().colors().ink);
        painter.setFont(homeFont(*context(), TextRole::TitleMedium));
        painter.drawText(QRect(12, height() / 2 + 8, width() - 24, height() / 2 - 16), Qt::TextWordWrap,
                         _story.textFor(context()->language()).title());
        paintInk(&painter, withAlpha(context()->theme().colors().ink, 0.1));
    }

private:
    NewsArticle _story;
    bool _hero;
    NewsImage *_picture;
};

} // namespace

std::function<void()> HomeCards::opener(const NewsArticle &story) const {
    return [open = _services.openStory, story] {
        if (open) {
            open(story);
        }
    };
}

QWidget *HomeCards::storyCard(const NewsArticle &story, HomeCardLook, QWidget *parent) const {
    return new InterimCard(_services.ui, _services.images, story, false, opener(story), parent);
}

QWidget *HomeCards::heroCard(const NewsArticle &story, int height, bool, QWidget *parent) const {
    auto *card = new InterimCard(_services.ui, _services.images, story, true, opener(story), parent);
    card->resize(card->width(), height);
    return card;
}

} // namespace quorvane::ui::home
