#pragma once

#include "core/data/ad_creatives.h"
#include "ui/images/image_loader.h"
#include "ui/widgets/blocks/tap_target.h"

namespace quorvane::ui {

class NewsImage;
class UiContext;

// The tall advertisement of the desktop right rail: the creative's picture filling a 260 px card,
// darkened toward the bottom, with the badge, the headline, the body and the call to action on it.
// A tap runs `onTap`; the caller opens the details.
class SidebarAd : public TapTarget {
    Q_OBJECT
public:
    static constexpr int kHeight = 260;

    SidebarAd(UiContext *context, ImageLoader images, std::function<void()> onTap, QWidget *parent = nullptr);

    void setCreative(const AdCreative &creative);
    const AdCreative &creative() const { return _creative; }

    QSize sizeHint() const override { return {300, kHeight}; }
    QSize minimumSizeHint() const override { return {160, kHeight}; }

protected:
    QPainterPath tapShape() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Overlay;

    AdCreative _creative;
    NewsImage *_picture;
    Overlay *_overlay;
};

} // namespace quorvane::ui
