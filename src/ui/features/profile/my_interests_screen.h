#pragma once

#include "core/services/interests_api.h"
#include "ui/screen_services.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

class QVBoxLayout;

namespace quorvane::ui {

class AccentButton;
class InterestChip;
class InterestTextField;
class SoftIconButton;
class TextView;
class WrapLayout;
namespace home {
class LoadingBar;
}

// The keywords of a new custom tag from what the reader typed: split at every ASCII comma, each piece
// trimmed, empty pieces dropped, the rest in order (repeats kept). Other commas ("，") do not split.
QStringList splitKeywords(const QString &text);

// What the signed-in reader follows (AppState::interests), as a full page pushed on a PageStack: the
// sign-in hint while signed out, a thin bar while loading, the last error, the followed channels, tags
// and custom tags as chips (with a delete cross only when signed in), and a form that creates a custom
// tag from a name and comma-separated keywords. One refresh is asked for after the first frame. Follows
// AppState and the UiContext.
class MyInterestsScreen : public QWidget {
    Q_OBJECT
public:
    explicit MyInterestsScreen(ScreenServices services, QWidget *parent = nullptr);

    TextView *loginHint() const { return _loginHint; }
    QWidget *loadingBar() const;
    TextView *errorText() const { return _error; }
    QList<InterestChip *> channelChips() const { return _channelChips; }
    QList<InterestChip *> tagChips() const { return _tagChips; }
    QList<InterestChip *> customChips() const { return _customChips; }
    TextView *noChannelsText() const { return _noChannels; }
    TextView *noTagsText() const { return _noTags; }
    InterestTextField *nameField() const { return _name; }
    InterestTextField *keywordsField() const { return _keywords; }
    AccentButton *createButton() const { return _create; }
    bool isBusy() const { return _busy; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void rebuildChips();
    void afterFirstFrame();
    QCoro::Task<> create();
    void close();

    ScreenServices _services;
    SoftIconButton *_back;
    TextView *_title;
    TextView *_loginHint;
    home::LoadingBar *_loading;
    TextView *_error;
    TextView *_channelsLabel;
    TextView *_tagsLabel;
    TextView *_customLabel;
    WrapLayout *_channelWrap;
    WrapLayout *_tagWrap;
    WrapLayout *_customWrap;
    TextView *_noChannels;
    TextView *_noTags;
    InterestTextField *_name;
    InterestTextField *_keywords;
    AccentButton *_create;
    TextView *_hint;
    QList<InterestChip *> _channelChips;
    QList<InterestChip *> _tagChips;
    QList<InterestChip *> _customChips;

    bool _busy = false;
    bool _painted = false;
    // What the chips were built from.
    bool _built = false;
    InterestsSnapshot _shown;
    bool _shownSignedIn = false;
};

} // namespace quorvane::ui
