#pragma once

#include "core/theme/app_theme.h"

#include <QFont>
#include <QWidget>

class QTextLayout;

namespace quorvane::tools {

// Wrapped text in one text style, with the style's line height, aligned to the leading edge.
class StyledText : public QWidget {
public:
    StyledText(QString text, const TextStyle &style, const QFont &font, QWidget *parent = nullptr);
    StyledText(QString text, const TextStyle &style, const QFont &font, const QColor &color, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal layOut(QTextLayout &layout, qreal width) const;

    QString _text;
    TextStyle _style;
    QFont _font;
};

// A switch in the theme's colours, its thumb at the end side when on.
class SampleSwitch : public QWidget {
public:
    SampleSwitch(const SwitchStyle &style, bool on, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SwitchStyle _style;
    bool _on;
};

// A filled input field with a search icon, showing typed text and a caret when focused, else its hint.
class SampleInput : public QWidget {
public:
    SampleInput(const AppTheme &theme, AppLanguage language, QString text, bool focused, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    InputFieldStyle _style;
    TextStyle _textStyle;
    QFont _font;
    QColor _ink;
    QColor _caret;
    QString _text;
    bool _focused;
};

// A pill-shaped chip with its label.
class SampleChip : public QWidget {
public:
    SampleChip(const AppTheme &theme, AppLanguage language, QString label, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ChipStyle _style;
    QColor _labelColor;
    QFont _font;
    QString _label;
};

// A rounded box filled with one colour that holds other widgets: a card, a dialog-like panel, a snack bar.
class SurfaceBox : public QWidget {
public:
    SurfaceBox(const QColor &color, qreal radius, QWidget *parent = nullptr);
    // Lays the soft shadow of `theme` under the box.
    void setShadow(const AppTheme &theme);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _color;
    qreal _radius;
};

// A horizontal rule in the divider style.
class DividerLine : public QWidget {
public:
    DividerLine(const DividerStyle &style, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DividerStyle _style;
};

} // namespace quorvane::tools
