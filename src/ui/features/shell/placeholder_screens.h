#pragma once

#include "ui/features/shell/section_screens.h"
#include "core/models/app_language.h"
#include "ui/screen_services.h"

#include <QPointer>
#include <QWidget>

namespace quorvane::ui {

// Stand-ins the shell shows where a screen of its own area has not been built yet: an empty state with
// the section's symbol and name, kept in the interface language.
class SectionPlaceholder : public QWidget {
    Q_OBJECT
public:
    SectionPlaceholder(ScreenServices services, QString icon, QString labelKey, QWidget *parent = nullptr);

private:
    void rebuild();

    ScreenServices _services;
    QString _icon;
    QString _labelKey;
    AppLanguage _builtFor;
    QPointer<QWidget> _body;
};

// The stand-in reading view: the story's title in an empty state, under a back button when the view
// has one (a given onBack, or a full-screen page that closes itself).
class ReadingPlaceholder : public QWidget {
    Q_OBJECT
public:
    ReadingPlaceholder(ScreenServices services, QString articleId, ReadingViewOptions options, QWidget *parent = nullptr);

    QString articleId() const { return _articleId; }
    bool hasBackButton() const;
    // What the back button does.
    void goBack();

private:
    void rebuild();

    ScreenServices _services;
    QString _articleId;
    ReadingViewOptions _options;
    AppLanguage _builtFor;
    QPointer<QWidget> _body;
};

} // namespace quorvane::ui
