#pragma once

#include <QWidget>

#include <functional>

namespace quorvane {
class AppState;
}

namespace quorvane::ui {

class LineLabel;
class SoftIconButton;
class SortPill;
class UiContext;

// The head of the channels screen. On a phone: the title over the language and the edition note, with
// round search and sort buttons at the end. Wider: the title over the number of stories and the
// language, with the sort pill at the end.
class ChannelsHeader : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> search;            // the magnifier (phone)
        std::function<void()> openSort;          // the tune button (phone)
        std::function<void(bool mostRead)> sort; // the sort pill (wider)
    };

    ChannelsHeader(UiContext *context, Actions actions, QWidget *parent = nullptr);

    void setMobile(bool mobile);
    bool isMobile() const { return _mobile; }
    // Texts, count and sort order from the state.
    void refresh(const AppState &state);

    LineLabel *title() const { return _title; }
    LineLabel *subtitle() const { return _subtitle; }
    SortPill *sortPill() const { return _sortPill; }
    SoftIconButton *searchButton() const { return _search; }
    SoftIconButton *sortButton() const { return _sort; }

private:
    UiContext *_context;
    bool _mobile = false;
    LineLabel *_title;
    LineLabel *_subtitle;
    SoftIconButton *_search;
    SoftIconButton *_sort;
    SortPill *_sortPill;
    QString _mobileSubtitle;
    QString _wideSubtitle;
};

} // namespace quorvane::ui
