#pragma once

#include "ui/text/paragraph_layout.h"

#include <QMouseEvent>
#include <QWidget>

#include <optional>
#include <utility>

namespace quorvane::ui {

// Turns mouse events over a text's link ranges into link activations, for widgets that lay out text with
// ParagraphLayout: a link activates when the left button is pressed and released on the same link; the
// pointer becomes a hand over links; presses elsewhere go on to the parent.
class LinkClicks {
public:
    void press(QMouseEvent *event, std::optional<TextLink> hit) {
        _pressed = event->button() == Qt::LeftButton ? std::move(hit) : std::nullopt;
        event->setAccepted(_pressed.has_value());
    }

    static void hover(QWidget *widget, QMouseEvent *event, bool overLink) {
        if (overLink) {
            widget->setCursor(Qt::PointingHandCursor);
        } else {
            widget->unsetCursor();
        }
        event->ignore();
    }

    // The link to activate, when the release ends a click on one.
    std::optional<TextLink> release(QMouseEvent *event, std::optional<TextLink> hit) {
        const std::optional<TextLink> pressed = std::exchange(_pressed, std::nullopt);
        if (!pressed || event->button() != Qt::LeftButton) {
            event->ignore();
            return std::nullopt;
        }
        event->accept();
        if (hit && hit->start == pressed->start && hit->length == pressed->length) {
            return hit;
        }
        return std::nullopt;
    }

    // Forgets a press, when the links it was made on change.
    void reset() { _pressed.reset(); }

private:
    std::optional<TextLink> _pressed;
};

} // namespace quorvane::ui
