#pragma once

#include <QWidget>

namespace quorvane::ui {
class TagPill;
class UiContext;
}

namespace quorvane::ui::home {

class HomeLabel;

// The title row above the home grids. Mobile: the title, a small accent pill with the number of
// stories and, at the end while offline mode is on, an "OFFLINE" pill. Wide: the title, a small accent
// dot and, at the end, the number of stories in words.
class SectionTitleRow : public QWidget {
    Q_OBJECT
public:
    enum class Form : quint8 { Mobile, Wide };

    SectionTitleRow(UiContext *context, Form form, QWidget *parent = nullptr);

    // `count` is shown as it is in the pill (mobile); `countText` is the wide layout's end text.
    void setContent(const QString &title, int count, const QString &countText, bool offline);

    QString title() const;
    QString countLabel() const;
    bool showsOffline() const;

private:
    Form _form;
    HomeLabel *_title;
    TagPill *_countPill = nullptr;   // mobile
    TagPill *_offlinePill = nullptr; // mobile
    HomeLabel *_countText = nullptr; // wide
};

} // namespace quorvane::ui::home
