#pragma once

#include <QWidget>

class QPainter;

namespace quorvane::ui {

class UiContext;

struct BrandMarkLook {
    bool compact = false;     // the smaller size
    bool light = false;       // white lettering for dark backgrounds and pictures
    bool showTagline = false; // "THE WORLD IN YOUR LANGUAGE" under the words
};

// The product's word mark: "QUORV" in the accent and "NEWS" in ink (both white when light), italic and
// heavy, with the orange flame after them; optionally the tagline; then a short underline shading from
// the accent to nothing. The mark reads left to right in every language; in a right-to-left layout the
// widget puts it against its right edge.
class BrandMark : public QWidget {
    Q_OBJECT
public:
    BrandMark(UiContext *context, BrandMarkLook look = {}, QWidget *parent = nullptr);

    void setLook(BrandMarkLook look);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The size of the mark, and the mark drawn with its top-left corner at `topLeft`.
    static QSizeF size(const BrandMarkLook &look);
    static void paint(QPainter *painter, const QPointF &topLeft, const UiContext &ui, const BrandMarkLook &look);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    BrandMarkLook _look;
};

} // namespace quorvane::ui
