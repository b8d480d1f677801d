#pragma once

#include <QString>
#include <QWidget>

namespace quorvane {
class L10n;
namespace platform {
class Clipboard;
}
} // namespace quorvane

namespace quorvane::ui {

class UiContext;
class ReadingButton;

// The content of the share sheet: the title, the story's link on one line and two buttons. "Copy link"
// puts the link on the clipboard and then closes the sheet with kCopied; "View original" closes it with
// kViewOriginal, and the opener goes on from there. Shown with OverlayHost::showSheet.
class ShareSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *kCopied = "copied";
    static constexpr const char *kViewOriginal = "viewOriginal";

    ShareSheet(UiContext *context, const L10n &l10n, QString link, platform::Clipboard *clipboard,
               QWidget *parent = nullptr);

    const QString &link() const { return _link; }
    ReadingButton *copyButton() const { return _copy; }
    ReadingButton *originalButton() const { return _original; }

private:
    void copy();

    QString _link;
    platform::Clipboard *_clipboard;
    ReadingButton *_copy;
    ReadingButton *_original;
};

} // namespace quorvane::ui
