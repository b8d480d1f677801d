#pragma once

#include "ui/widgets/blocks/tap_target.h"

namespace quorvane {
class L10n;
}

namespace quorvane::ui {

class LineLabel;

// The reading view's invitation to translate: a card with a translate icon, a title, a line below it
// and a forward arrow. A tap runs the callback.
class TranslationCard : public TapTarget {
    Q_OBJECT
public:
    TranslationCard(UiContext *context, std::function<void()> onTap, QWidget *parent = nullptr);

    void setTexts(const L10n &l10n);

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    LineLabel *_title;
    LineLabel *_subtitle;
};

} // namespace quorvane::ui
