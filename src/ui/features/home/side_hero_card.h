#pragma once

#include "core/models/news.h"
#include "ui/screen_services.h"
#include "ui/widgets/blocks/tap_target.h"

namespace quorvane::ui {
class NewsImage;
}

namespace quorvane::ui::home {

// A side story of the wide home's featured block: the picture filling a rounded card, darkened toward
// the bottom, with the category pill, the title (two lines at most) and the meta line in white.
class SideHeroCard : public TapTarget {
    Q_OBJECT
public:
    SideHeroCard(const ScreenServices &services, const NewsArticle &story, std::function<void()> onTap,
                 QWidget *parent = nullptr);

    const NewsArticle &story() const { return _story; }

protected:
    QPainterPath tapShape() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Overlay;

    const AppState *_state;
    NewsArticle _story;
    NewsImage *_picture;
    Overlay *_overlay;
};

} // namespace quorvane::ui::home
