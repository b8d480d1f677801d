#pragma once

#include "core/theme/text_styles.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace quorvane::ui {

class UiContext;

// How a LineLabel sets its text: a theme role with its own size or weight where the design asks for
// one, in a colour of the theme (looked up when painting, so light and dark follow).
struct LineLabelStyle {
    enum class Tone { Role, Ink, Muted, Accent };

    TextRole role = TextRole::BodyMedium;
    std::optional<qreal> size;
    std::optional<int> weight;
    Tone tone = Tone::Role;
};

// One line of plain text, cut with an ellipsis when it does not fit, aligned to the leading edge (or as
// set). Headings, counts and small captions of the browsing screens.
class LineLabel : public QWidget {
    Q_OBJECT
public:
    LineLabel(UiContext *context, LineLabelStyle style, QString text = {}, QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const { return _text; }
    void setStyle(LineLabelStyle style);
    void setAlignment(Qt::Alignment alignment);
    // The text as drawn at the current width (with the ellipsis when cut).
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle textStyle() const;
    QColor color() const;

    UiContext *_context;
    LineLabelStyle _style;
    QString _text;
    Qt::Alignment _alignment = Qt::AlignLeading | Qt::AlignVCenter;
};

} // namespace quorvane::ui
