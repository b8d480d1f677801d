/*
 * Makes a text edit behave like a selectable label whose height follows its width. The constructor
 * strips the editor's looks and editing, the size hints measure the wrapped text, and a resize
 * asks the layout to measure again. Alignment is set once at the start and again when the layout
 * direction changes.
 */
#include "ui/features/profile/selectable_text.h"

#include <QEvent>
#include <QTextDocument>

#include <cmath>
#include <memory>

namespace quorvane::ui {

SelectableText::SelectableText(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
    : QTextEdit(parent) {
    setReadOnly(true);
    setAcceptRichText(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // The document's own margin would otherwise indent the text and add to the measured height.
    document()->setDocumentMargin(0);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, color);
    setPalette(palette);
    setPlainText(text);
    alignToDirection();
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The layout asks heightForWidth() because of this flag on the policy.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int SelectableText::heightForWidth(int width) const {
    // Measuring on a copy leaves the shown document's width and layout alone, so a layout may try
    // several widths. The fraction is rounded up so that the last line isn't cut.
    std::unique_ptr<QTextDocument> measure(document()->clone());
    measure->setTextWidth(width);
    return int(std::ceil(measure->size().height()));
}

// Until the widget has a width, 240 stands in for it.
QSize SelectableText::sizeHint() const { return QSize(240, heightForWidth(width() > 0 ? width() : 240)); }

QSize SelectableText::minimumSizeHint() const { return QSize(60, heightForWidth(width() > 0 ? width() : 240)); }

// Codes and addresses are Latin: they start where the view's reading direction starts, also in a
// right-to-left window, rather than where their own letters would put them.
void SelectableText::alignToDirection() {
    QTextOption option = document()->defaultTextOption();
    // AlignAbsolute stops Qt from mirroring left and right a second time in a right-to-left
    // layout.
    option.setAlignment(Qt::AlignAbsolute | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    document()->setDefaultTextOption(option);
}

void SelectableText::changeEvent(QEvent *event) {
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        alignToDirection();
    }
}

void SelectableText::resizeEvent(QResizeEvent *event) {
    QTextEdit::resizeEvent(event);
    // Both size hints depend on the current width, so the layout's cached ones are stale after a
    // resize.
    updateGeometry();
}

} // namespace quorvane::ui
