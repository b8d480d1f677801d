#pragma once

#include <QWidget>

#include <functional>

namespace quorvane {
class L10n;
}

namespace quorvane::ui {

class UiContext;
class SoftIconButton;
class TextView;

// The reading view's top row: back, the breadcrumb (inside the shell) or the centred word "Story" (on a
// page of its own), then print and PDF export (wide windows only), translate, bookmark and share. Every
// button is a 38 px soft round button with a tooltip.
class ArticleToolbar : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> back;     // none: no back button
        std::function<void()> translate;
        std::function<void()> print;
        std::function<void()> exportPdf;
        std::function<void()> bookmark;
        std::function<void()> share;
    };

    ArticleToolbar(UiContext *context, bool embedded, Actions actions, QWidget *parent = nullptr);

    // The texts in the interface language and the story's title for the breadcrumb.
    void setTexts(const L10n &l10n, const QString &title);
    void setBookmarked(bool bookmarked);
    // Shows or hides the print and export buttons (the view shows them from 900 px).
    void setPdfActionsVisible(bool visible);
    // Adds the back button with `back` as its action, or takes it away when `back` is empty.
    void setBack(std::function<void()> back);

    SoftIconButton *backButton() const { return _back; }
    SoftIconButton *translateButton() const { return _translate; }
    SoftIconButton *bookmarkButton() const { return _bookmark; }
    SoftIconButton *shareButton() const { return _share; }
    SoftIconButton *printButton() const { return _print; }
    SoftIconButton *exportButton() const { return _export; }
    QString breadcrumbTitle() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeLabel();

    UiContext *_context;
    bool _embedded;
    SoftIconButton *_back = nullptr;
    TextView *_label = nullptr;     // "Story"
    TextView *_crumbTitle = nullptr; // the title after the chevron, when embedded
    SoftIconButton *_translate;
    SoftIconButton *_print;
    SoftIconButton *_export;
    SoftIconButton *_bookmark;
    SoftIconButton *_share;
};

} // namespace quorvane::ui
