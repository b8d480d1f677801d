/*
 * Lays out the reading view's top row in one of two shapes fixed at construction: a breadcrumb
 * held by the row layout, or a centred label that is left out of the layout and positioned by
 * placeLabel. The constructor gives the buttons their actions but no texts, so setTexts has to run
 * after it, after a language change and after setBack has added a button. The optional parts,
 * _back and _crumbTitle, are null when absent. Whatever changes the row's width or the number of
 * visible end buttons must lead to placeLabel, as resizeEvent and setPdfActionsVisible do.
 */
#include "ui/features/article/article_toolbar.h"

#include "core/l10n/l10n.h"
#include "ui/features/article/story_pdf_actions.h"
#include "ui/icons/icon.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/soft_icon_button.h"

#include <QHBoxLayout>
#include <QResizeEvent>

namespace quorvane::ui {

namespace {

constexpr qreal kButtonSize = 38;

} // namespace

ArticleToolbar::ArticleToolbar(UiContext *context, bool embedded, Actions actions, QWidget *parent)
    : QWidget(parent), _context(context), _embedded(embedded) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 8);
    row->setSpacing(8);

    if (actions.back) {
        _back = new SoftIconButton(context, QStringLiteral("arrow_back"), std::move(actions.back), kButtonSize, {}, {}, this);
        row->addWidget(_back);
    }

    _label = new TextView(context, TextRole::LabelLarge, QString(), this);
    _label->setMaxLines(1);
    if (embedded) {
        // Story › Title of the story…
        _label->setRole(TextRole::LabelMedium); // small, bold, muted
        // The word keeps the width of its size hint, while the title further on ignores its own
        // hint and takes the rest of the row. A long title is therefore cut to one line and cannot
        // force the toolbar wider.
        _label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        row->addSpacing(4);
        row->addWidget(_label, 0, Qt::AlignVCenter);
        auto *chevron = new Icon(context, QStringLiteral("chevron_right"), 18, this);
        // Applied once by hand because the signal only reports later theme changes. With the
        // chevron as the connection's context object, the connection ends when the icon is
        // destroyed.
        const auto tint = [context, chevron] { chevron->setColor(context->theme().colors().muted); };
        tint();
        connect(context, &UiContext::changed, chevron, tint);
        row->addWidget(chevron, 0, Qt::AlignVCenter);
        _crumbTitle = new TextView(context, TextRole::LabelLarge, QString(), this);
        _crumbTitle->setMaxLines(1);
        _crumbTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(_crumbTitle, 1, Qt::AlignVCenter);
    } else {
        // Centred in the whole row (not in the room between the buttons); placed in resizeEvent.
        _label->setAlignment(Qt::AlignHCenter);
        // Stands in for the label, which is not in the layout, and pushes the buttons that follow
        // to the end of the row.
        row->addStretch(1);
    }

    _print = new SoftIconButton(context, QStringLiteral("print"), std::move(actions.print), kButtonSize, {}, {}, this);
    row->addWidget(_print);
    _export = new SoftIconButton(context, QStringLiteral("picture_as_pdf"), std::move(actions.exportPdf), kButtonSize, {},
                                 {}, this);
    row->addWidget(_export);
    _translate = new SoftIconButton(context, QStringLiteral("translate"), std::move(actions.translate), kButtonSize, {}, {},
                                    this);
    row->addWidget(_translate);
    _bookmark = new SoftIconButton(context, QStringLiteral("bookmark_border"), std::move(actions.bookmark), kButtonSize, {},
                                   {}, this);
    row->addWidget(_bookmark);
    _share = new SoftIconButton(context, QStringLiteral("share"), std::move(actions.share), kButtonSize, {}, {}, this);
    row->addWidget(_share);
}

void ArticleToolbar::setTexts(const L10n &l10n, const QString &title) {
    _label->setText(l10n.t(QStringLiteral("story")));
    if (_crumbTitle) {
        _crumbTitle->setText(title);
    }
    if (_back) {
        _back->setToolTip(l10n.t(QStringLiteral("back")));
    }
    _translate->setToolTip(l10n.t(QStringLiteral("translateArticle")));
    _bookmark->setToolTip(l10n.t(QStringLiteral("save")));
    _share->setToolTip(l10n.t(QStringLiteral("share")));
    _print->setToolTip(StoryPdfActions::_actionLabel(l10n.language(), QStringLiteral("print")));
    _export->setToolTip(StoryPdfActions::_actionLabel(l10n.language(), QStringLiteral("exportPdf")));
}

// Showing or hiding two buttons does not resize the toolbar, so no resizeEvent would follow and
// the label has to be placed again here.
void ArticleToolbar::setPdfActionsVisible(bool visible) {
    _print->setVisible(visible);
    _export->setVisible(visible);
    placeLabel();
}

// Also serves to swap the action: the old button goes and a new one takes index 0, ahead of the
// label.
void ArticleToolbar::setBack(std::function<void()> back) {
    if (_back) {
        // It may be the button being pressed.
        _back->hide();
        _back->deleteLater();
        _back = nullptr;
    }
    if (back) {
        _back = new SoftIconButton(_context, QStringLiteral("arrow_back"), std::move(back), kButtonSize, {}, {}, this);
        static_cast<QHBoxLayout *>(layout())->insertWidget(0, _back);
    }
}

// The accent colour is read at the time of the call, so a theme change needs another call to
// recolour a saved bookmark.
void ArticleToolbar::setBookmarked(bool bookmarked) {
    _bookmark->setIcon(bookmarked ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"));
    _bookmark->setIconColor(bookmarked ? _context->theme().colors().accent : QColor());
}

void ArticleToolbar::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    placeLabel();
}

void ArticleToolbar::placeLabel() {
    if (_embedded) {
        return;
    }
    // As far from both edges as the buttons at the end take, so the word never runs under them.
    int trailing = 0;
    for (const QWidget *button : {static_cast<QWidget *>(_print), static_cast<QWidget *>(_export),
                                  static_cast<QWidget *>(_translate), static_cast<QWidget *>(_bookmark),
                                  static_cast<QWidget *>(_share)}) {
        // isVisibleTo ignores whether the toolbar itself is on screen yet, so the count is already
        // right before the first show.
        trailing += button->isVisibleTo(this) ? 1 : 0;
    }
    // Left margin, buttons, the 8 px gaps between them and 16 px of air. Three visible buttons
    // give 14 + 114 + 16 + 16 = 160, five give 14 + 190 + 32 + 16 = 252. The same amount is kept
    // free on both sides to stay centred, so a 600 px row with three buttons leaves 280 px for the
    // word, and one of 320 px or less leaves none.
    const int side = 14 + int(kButtonSize) * trailing + 8 * (trailing - 1) + 16;
    const int width = std::max(0, this->width() - 2 * side);
    const int height = _label->heightForWidth(width);
    _label->setGeometry(side, (this->height() - height) / 2 + 1, width, height);
}

QString ArticleToolbar::breadcrumbTitle() const { return _crumbTitle ? _crumbTitle->text() : QString(); }

} // namespace quorvane::ui
