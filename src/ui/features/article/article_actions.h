#pragma once

#include <QWidget>

#include <functional>

namespace quorvane {
class L10n;
}

namespace quorvane::ui {

class UiContext;
class ReadingButton;

// Two buttons of equal width after the story: an outlined bookmark button ("Save", or "Saved" in the
// accent when bookmarked) and a filled "Share" button.
class ArticleActions : public QWidget {
    Q_OBJECT
public:
    ArticleActions(UiContext *context, std::function<void()> onBookmark, std::function<void()> onShare,
                   QWidget *parent = nullptr);

    void setState(const L10n &l10n, bool bookmarked);

    ReadingButton *bookmarkButton() const { return _bookmark; }
    ReadingButton *shareButton() const { return _share; }

private:
    ReadingButton *_bookmark;
    ReadingButton *_share;
};

} // namespace quorvane::ui
