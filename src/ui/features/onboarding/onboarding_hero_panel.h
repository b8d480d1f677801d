#pragma once

#include "core/models/app_language.h"
#include "ui/images/image_loader.h"

#include <QWidget>

class QBoxLayout;

namespace quorvane::ui {

class SizedPicture;
class UiContext;
class OnboardingSkipButton;
class OnboardingText;

// The picture card of the welcome page: the mountains under a night shade, the word mark, the chosen
// edition, the welcome title and line, three feature chips, and a skip button at the top end corner.
// Wide, the word mark (with its tagline) stands at the top and the rest at the bottom; narrow, all of it
// sits at the bottom.
class OnboardingHeroPanel : public QWidget {
    Q_OBJECT
public:
    OnboardingHeroPanel(UiContext *context, ImageLoader images, QWidget *parent = nullptr);

    void setWide(bool wide);
    bool isWide() const { return _wide; }
    void setLanguage(AppLanguage language);
    void setTexts(const QString &skip, const QString &title, const QString &body);

    // Whether the picture has been decoded (or given up for its placeholder).
    bool hasPicture() const;

signals:
    void skipPressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();
    void placeSkip();
    qreal radius() const { return _wide ? 30 : 26; }

    UiContext *_context;
    SizedPicture *_picture;
    bool _wide = false;
    AppLanguage _language;
    QBoxLayout *_column;
    QWidget *_brand;
    QWidget *_pill;
    OnboardingText *_title;
    OnboardingText *_body;
    QWidget *_chips;
    OnboardingSkipButton *_skip;
};

} // namespace quorvane::ui
