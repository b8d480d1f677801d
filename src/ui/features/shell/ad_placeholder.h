#pragma once

#include "core/data/ad_creatives.h"
#include "ui/screen_services.h"
#include "ui/widgets/blocks/tap_target.h"

namespace quorvane::ui {

class NewsImage;

// A stand-in for the right rail's advertisement card until the advertising cards are wired in through
// section_screens: the creative's picture, 260 px high with rounded corners, shaded towards the bottom
// where the headline and the call to action sit.
class AdPlaceholder : public TapTarget {
    Q_OBJECT
public:
    AdPlaceholder(const ScreenServices &services, AdCreative creative, std::function<void()> onTap, QWidget *parent = nullptr);

    const AdCreative &creative() const { return _creative; }
    QSize sizeHint() const override { return {280, 260}; }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    AdCreative _creative;
    NewsImage *_picture;
    QWidget *_overlay;
};

} // namespace quorvane::ui
