#pragma once

#include "core/data/ad_creatives.h"
#include "ui/images/image_loader.h"
#include "ui/widgets/ads/ad_painting.h"

#include <QWidget>

#include <QCoroTask>

namespace quorvane::ui {

class NewsImage;
class UiContext;

// The details of an advertisement, shown in a dialog: the picture at 2:1 under the badge, the
// advertiser, the headline, the body and the demo edition's note, then a close button and the call to
// action. Both buttons only close the dialog: nothing opens the advertiser's address.
class AdDetails : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 480;

    // The texts are read once, in the context's language at the time.
    AdDetails(UiContext *context, ImageLoader images, const AdCreative &creative, QWidget *parent = nullptr);

    QWidget *closeButton() const { return _close; }
    QWidget *actionButton() const { return _action; }
    const NewsImage *picture() const { return _picture; }
    // The texts in their drawing order: advertiser, headline, body, demo note.
    QStringList texts() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Lays the texts out for `width`; gives the height of the text block.
    qreal layOutTexts(int width) const;
    int pictureHeight(int width) const { return width / 2; }
    int buttonRowHeight() const;

    UiContext *_context;
    NewsImage *_picture;
    QWidget *_badge;
    QWidget *_close;
    QWidget *_action;
    mutable AdParagraph _advertiser;
    mutable AdParagraph _headline;
    mutable AdParagraph _body;
    mutable AdParagraph _note;
};

// Opens the details of `creative` in a dialog on the window's overlay host (a tap outside closes it
// too). Ends when the dialog has closed; callers need not wait for it.
QCoro::Task<> showAdDetails(QWidget *from, UiContext *context, ImageLoader images, AdCreative creative);

} // namespace quorvane::ui
