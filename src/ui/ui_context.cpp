#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QWidget>

namespace quorvane::ui {

UiContext::UiContext(QObject *parent) : UiContext(AppTheme::light(), AppLanguage(), parent) {}

UiContext::UiContext(AppTheme theme, AppLanguage language, QObject *parent)
    : QObject(parent), _theme(std::move(theme)), _language(language) {}

Qt::LayoutDirection UiContext::layoutDirection() const {
    return _language.rtl() ? Qt::RightToLeft : Qt::LeftToRight;
}

void UiContext::setTheme(const AppTheme &theme) {
    _theme = theme;
    emit changed();
}

void UiContext::setLanguage(AppLanguage language) {
    if (_language != language) {
        _language = language;
        emit changed();
    }
}

void UiContext::setTextScale(qreal textScale) {
    if (textScale > 0 && !qFuzzyCompare(_textScale, textScale)) {
        _textScale = textScale;
        emit changed();
    }
}

void UiContext::setAnimationsEnabled(bool enabled) {
    if (_animationsEnabled != enabled) {
        _animationsEnabled = enabled;
        emit changed();
    }
}

QFont UiContext::font(TextRole role) const { return _theme.font(role, _language, _textScale); }

qreal UiContext::lineHeight(TextRole role) const {
    return textStyle(role).lineHeight(QFontMetricsF(font(role)), _textScale);
}

void UiContext::follow(QWidget *widget) const {
    connect(this, &UiContext::changed, widget, [widget] {
        widget->updateGeometry();
        widget->update();
    });
}

} // namespace quorvane::ui
