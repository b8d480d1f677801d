#pragma once

#include "core/theme/text_styles.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace quorvane::ui {
class UiContext;
}

namespace quorvane::ui::home {

// One line of text in a theme style with a size and weight of its own, cut with an ellipsis when the
// room is short. Its colour is a theme token, so it follows light and dark.
class HomeLabel : public QWidget {
    Q_OBJECT
public:
    enum class Tone : quint8 { Ink, Muted, Accent, White, FaintWhite };

    HomeLabel(UiContext *context, TextRole role, std::optional<qreal> size = {}, std::optional<int> weight = {},
              Tone tone = Tone::Ink, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return _text; }
    void setTone(Tone tone);
    // Qt::AlignLeading by default; centred text uses Qt::AlignHCenter.
    void setAlignment(Qt::Alignment alignment);
    // The text as drawn at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont font() const;
    QColor color() const;

    UiContext *_context;
    TextRole _role;
    std::optional<qreal> _size;
    std::optional<int> _weight;
    Tone _tone;
    Qt::Alignment _alignment = Qt::AlignLeading;
    QString _text;
};

} // namespace quorvane::ui::home
