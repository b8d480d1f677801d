#pragma once

#include "core/models/app_language.h"
#include "ui/screen_services.h"
#include "ui/widgets/blocks/tap_target.h"

namespace quorvane::ui {

// The compact button that shows the interface language: a rounded pill (white on light pages, dark navy
// on dark ones) with the language's flag, its native name in bold and a small down arrow. It follows
// the language at once; a tap opens the language sheet.
class LanguagePill : public TapTarget {
    Q_OBJECT
public:
    explicit LanguagePill(ScreenServices services, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    ScreenServices _services;
    AppLanguage _shown;
};

} // namespace quorvane::ui
