#pragma once

#include "ui/screen_services.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace quorvane::ui {

class FitScrollArea;
class TabChip;
class ThemedText;

// The wide desktop shell's reader tab strip, 46 px high with a hairline below: the Home chip (active
// while no article tab is; a tap goes home), the chips of the open tabs in order in a row that scrolls
// sideways (a tap activates, the cross closes), and a quiet hint of the keyboard shortcuts. It follows
// the state, remaking the chips only when the open tabs or their titles change.
class ReaderTabStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 46;

    explicit ReaderTabStrip(ScreenServices services, QWidget *parent = nullptr);

    TabChip *homeChip() const { return _home; }
    const QList<TabChip *> &tabChips() const { return _chips; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    struct Tab {
        QString id;
        QString title;
        friend bool operator==(const Tab &, const Tab &) = default;
    };

    ScreenServices _services;
    TabChip *_home;
    FitScrollArea *_scroll;
    QWidget *_row;
    ThemedText *_hint;
    QList<Tab> _shown;
    QList<TabChip *> _chips;
};

} // namespace quorvane::ui
