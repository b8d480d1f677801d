#pragma once

#include "ui/screen_services.h"

#include <QWidget>

namespace quorvane::ui {

class Icon;
class SearchBox;
class DemoBadge;
class NotificationBell;

// The desktop shell's top bar, 76 px high with a hairline below: the search box (a tap opens the search
// section), then at the end the demo badge (wide windows), the offline sign (while offline), the
// language pill, the notifications button (an orange dot while notifications are on) and the avatar (a
// tap opens section 4). It follows the state.
class TopBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 76;

    TopBar(ScreenServices services, bool wide, QWidget *parent = nullptr);

    void setWide(bool wide);
    bool isWide() const { return _wide; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    ScreenServices _services;
    bool _wide;
    SearchBox *_search;
    DemoBadge *_demo;
    Icon *_offline;
    NotificationBell *_bell;
};

} // namespace quorvane::ui
