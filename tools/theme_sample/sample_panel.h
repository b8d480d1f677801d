#pragma once

#include "core/models/app_language.h"
#include "core/theme/app_theme.h"

#include <QWidget>

namespace quorvane::tools {

// One page of the theme in one language: the type scale, switches, input fields, a chip, a card, a
// floating panel with the soft shadow and a snack bar. Mirrored for right-to-left languages.
class SamplePanel : public QWidget {
public:
    SamplePanel(const AppTheme &theme, AppLanguage language, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _background;
};

} // namespace quorvane::tools
