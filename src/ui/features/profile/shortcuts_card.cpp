/*
 * Draws a read-only card that pairs an action with its keys, row by row, from one fixed table. The
 * constructor walks shortcuts() once and gives each entry a row of its own, so a new entry in the
 * table needs no other change here. The card and its key caps take their colours from the theme
 * while painting, and both are registered with the context through follow().
 */
#include "ui/features/profile/shortcuts_card.h"

#include "ui/controls/line_label.h"
#include "ui/ui_context.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

// The keys of one shortcut on a small rounded cap.
class KeyCap : public QWidget {
public:
    KeyCap(UiContext *context, QString keys, QWidget *parent) : QWidget(parent), _context(context), _keys(std::move(keys)) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Key names read left to right in every language.
        setLayoutDirection(Qt::LeftToRight);
        context->follow(this);
    }
    // The text is drawn centred, so the extra 20 and 10 leave 10 pixels at each side and 5 above
    // and below. The fixed size policy makes this hint the real size.
    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(_keys) + 20, metrics.height() + 10};
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors &colors = _context->theme().colors();
        painter.setPen(QPen(colors.line, 1));
        painter.setBrush(colors.surfaceContainerHighest);
        // A pen 1 wide is centred on its path, so the half-pixel inset keeps the whole border
        // inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.setFont(font());
        painter.setPen(colors.ink);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, _keys);
    }

private:
    // Hides QWidget::font(), so sizeHint() measures with the same semi-bold font that paintEvent()
    // draws with; if the two differed, the text could outgrow its cap.
    QFont font() const {
        QFont font = _context->font(TextRole::LabelMedium);
        font.setWeight(QFont::DemiBold);
        return font;
    }

    UiContext *_context;
    QString _keys;
};

} // namespace

const QList<ShortcutsCard::Shortcut> &ShortcutsCard::shortcuts() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<Shortcut> list{
        {QStringLiteral("Ctrl / ⌘ + K"), QStringLiteral("Search")},
        {QStringLiteral("Ctrl / ⌘ + W"), QStringLiteral("Close tab")},
        {QStringLiteral("Ctrl / ⌘ + 1…5"), QStringLiteral("Switch section")},
        {QStringLiteral("Esc"), QStringLiteral("Back to headlines")},
        {QStringLiteral("⌘ + scroll"), QStringLiteral("Reader zoom")},
    };
    return list;
}

ShortcutsCard::ShortcutsCard(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    setObjectName(QStringLiteral("shortcutsCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 10, 14, 10);
    column->setSpacing(0);
    for (const Shortcut &shortcut : shortcuts()) {
        auto *row = new QHBoxLayout();
        row->setContentsMargins(0, 6, 0, 6);
        auto *action = new LineLabel(context, {.role = TextRole::BodyMedium, .tone = LineLabelStyle::Tone::Ink},
                                     shortcut.action, this);
        // The label takes all the spare width, which pushes the key cap to the end of the row.
        row->addWidget(action, 1);
        row->addWidget(new KeyCap(context, shortcut.keys, this), 0, Qt::AlignVCenter);
        column->addLayout(row);
    }
    _context->follow(this);
}

void ShortcutsCard::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = _context->theme().colors();
    painter.setPen(QPen(colors.line, 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
}

} // namespace quorvane::ui
