#pragma once

#include "core/models/offline_article.h"

#include <QWidget>

#include <functional>

namespace quorvane {
class L10n;
}

namespace quorvane::ui {

class SoftIconButton;
class TextView;
class UiContext;

// One entry of the offline list: an offline-pin symbol, the copy's title on at most two lines, a muted
// line with its language and when it was saved (local time, to the second), and a delete button at the
// end. The card itself does nothing when tapped.
class OfflineCard : public QWidget {
    Q_OBJECT
public:
    OfflineCard(UiContext *context, OfflineArticle copy, const L10n &l10n, std::function<void()> onRemove,
                QWidget *parent = nullptr);

    const OfflineArticle &copy() const { return _copy; }
    TextView *title() const { return _title; }
    TextView *details() const { return _details; }
    SoftIconButton *removeButton() const { return _remove; }

    // "zh-CN · <offlineSavedAt> 2026-03-01 17:05:03": the language as stored and the local saving time.
    static QString detailsLine(const OfflineArticle &copy, const L10n &l10n);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    OfflineArticle _copy;
    TextView *_title;
    TextView *_details;
    SoftIconButton *_remove;
};

} // namespace quorvane::ui
