#pragma once

#include "core/models/app_language.h"
#include "core/theme/app_theme.h"

#include <QFont>
#include <QObject>

class QWidget;

namespace quorvane::ui {

// What every widget paints with: the theme in effect, the interface language, the reader's text scale
// and the layout direction that goes with the language. The root view owns one, keeps it current and
// hands it to each widget it builds (constructor argument, like AppState); it outlives those widgets.
//
// A widget reads the context while painting and laying out, never caches what it read, and repaints
// when `changed()` fires. follow() wires that up:
//
//     MyCard::MyCard(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
//         _context->follow(this);   // update() and updateGeometry() on every change
//     }
//     void MyCard::paintEvent(QPaintEvent *) {
//         QPainter p(this);
//         p.fillRect(rect(), _context->theme().colors().surface);
//         p.setFont(_context->font(TextRole::TitleMedium));
//     }
//
// The layout direction is not pushed into widgets from here: the root sets it on the window
// (QWidget::setLayoutDirection), and Qt passes it down to every child.
class UiContext : public QObject {
    Q_OBJECT
public:
    explicit UiContext(QObject *parent = nullptr);
    UiContext(AppTheme theme, AppLanguage language, QObject *parent = nullptr);

    const AppTheme &theme() const { return _theme; }
    AppLanguage language() const { return _language; }
    qreal textScale() const { return _textScale; }
    // Right to left for the languages written so, else left to right.
    Qt::LayoutDirection layoutDirection() const;
    // Off in tests and in the screenshot tool: pages, sheets, dialogs and snack bars then appear and
    // disappear at once.
    bool animationsEnabled() const { return _animationsEnabled; }

    void setTheme(const AppTheme &theme);
    void setLanguage(AppLanguage language);
    void setTextScale(qreal textScale);
    void setAnimationsEnabled(bool enabled);

    // Shorthands for the theme's text in the current language at the current scale.
    QFont font(TextRole role) const;
    const TextStyle &textStyle(TextRole role) const { return _theme.textStyle(role); }
    // The distance between baselines of `role`'s text, scaled.
    qreal lineHeight(TextRole role) const;

    // Repaints and re-lays out `widget` on every change, for as long as the widget lives.
    void follow(QWidget *widget) const;

signals:
    // The theme, language, text scale or animation setting changed.
    void changed();

private:
    AppTheme _theme;
    AppLanguage _language;
    qreal _textScale = 1.0;
    bool _animationsEnabled = true;
};

} // namespace quorvane::ui
