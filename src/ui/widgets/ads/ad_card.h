#pragma once

#include "core/data/ad_creatives.h"
#include "ui/images/image_loader.h"
#include "ui/widgets/ads/ad_painting.h"
#include "ui/widgets/blocks/tap_target.h"

namespace quorvane::ui {

class NewsImage;
class UiContext;

// The in-feed advertisement: a card with the creative's picture (16:9 when compact, else 16:7) under
// an "advertisement" badge, then the advertiser in capitals, the headline (two lines at most), the body
// (one line) and a round accent arrow. A tap anywhere runs `onTap`; the caller opens the details.
class AdCard : public TapTarget {
    Q_OBJECT
public:
    AdCard(UiContext *context, ImageLoader images, std::function<void()> onTap, QWidget *parent = nullptr);

    void setCreative(const AdCreative &creative);
    const AdCreative &creative() const { return _creative; }
    void setCompact(bool compact);
    bool compact() const { return _compact; }

    // The picture's box in the card's coordinates.
    QRect pictureRect() const;
    const NewsImage *picture() const { return _picture; }
    // The texts as laid out at the current width.
    const ParagraphLayout &headlineLayout() const;
    const ParagraphLayout &bodyLayout() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int pictureHeight(int width) const;
    // Lays the texts out for `width`; gives the height of the text row.
    qreal layOutTexts(int width) const;

    class Overlay;

    UiContext *_context;
    AdCreative _creative;
    bool _compact = true;
    NewsImage *_picture;
    Overlay *_overlay; // the badge and the ink, above the picture
    mutable AdParagraph _advertiser;
    mutable AdParagraph _headline;
    mutable AdParagraph _body;
};

} // namespace quorvane::ui
