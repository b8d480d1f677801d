#pragma once

#include "core/models/app_language.h"

#include <QPixmap>
#include <QWidget>

class QPainter;

namespace quorvane::ui {

class UiContext;

// Where the flag picture of `language` is packaged: ":/flags/<flag>.png" for the model's
// "assets/flags/<flag>.png".
QString flagResource(AppLanguage language);

// The small flag of an interface language: its picture clipped to a box `width` wide and 0.68 × `width`
// high with slightly rounded corners, a hairline border and a faint shadow. Without the picture the box
// shows the language's short label (ZH, EN, …) in tiny heavy accent letters on a light accent tint.
class LanguageFlag : public QWidget {
    Q_OBJECT
public:
    LanguageFlag(UiContext *context, AppLanguage language, qreal width = 22, QWidget *parent = nullptr);

    void setLanguage(AppLanguage language);
    AppLanguage language() const { return _language; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static QSizeF size(qreal width) { return {width, width * 0.68}; }
    // Draws the flag of `language` into `rect` (its width picks the size; it is centred vertically).
    static void paint(QPainter *painter, const QRectF &rect, const UiContext &ui, AppLanguage language);
    // The same with a picture of the caller's choosing: a null picture draws the short label.
    static void paint(QPainter *painter, const QRectF &rect, const UiContext &ui, const QPixmap &picture,
                      const QString &shortLabel);
    // The flag picture of `language` decoded to cover `pixels` (device pixels; empty for its full size),
    // loaded once per size and kept; null when it is missing.
    static QPixmap picture(AppLanguage language, QSize pixels = {});

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    AppLanguage _language;
    qreal _width;
};

} // namespace quorvane::ui
