/*
 * Builds its widgets once in the constructor and afterwards rewrites them in place: refresh()
 * copies texts, flags and lists out of AppState whenever the state or the UiContext changes, and
 * on both sides of a tag creation. Chips are the exception. They are made anew by rebuildChips(),
 * and only when the interests or the sign-in differ from the copy the last chips were built from.
 * The chip crosses and the form never edit the chips themselves; they start coroutines on
 * AppState, and the chips follow once refresh() sees different interests. The first load waits
 * until the page has been painted.
 */
#include "ui/features/profile/my_interests_screen.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/article/reading_navigation.h"
#include "ui/features/home/loading_bar.h"
#include "ui/features/profile/interest_chip.h"
#include "ui/features/profile/interest_text_field.h"
#include "ui/layout/centred_column.h"
#include "ui/layout/wrap_layout.h"
#include "ui/lists/page_scroll_area.h"
#include "ui/navigation/page_stack.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/accent_button.h"
#include "ui/widgets/blocks/page_app_bar.h"
#include "ui/widgets/blocks/soft_icon_button.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace quorvane::ui {

namespace {

constexpr int kColumnWidth = 760;
constexpr int kLoadingBarHeight = 2;

QString t(const AppState &state, const char *key) { return state.l10n().t(QString::fromLatin1(key)); }

} // namespace

// For example " qt, ,c++,qt" is cut into " qt", " ", "c++" and "qt" and gives "qt", "c++", "qt".
// An empty text splits into one empty piece, which is dropped, so the result is an empty list and
// not a list holding an empty string.
QStringList splitKeywords(const QString &text) {
    QStringList keywords;
    for (const QString &piece : text.split(u',')) {
        const QString keyword = piece.trimmed();
        if (!keyword.isEmpty()) {
            keywords.append(keyword);
        }
    }
    return keywords;
}

// The widgets are made without texts, since refresh() supplies them. It reads nearly all the
// member pointers set here, so its first call must stay below the last of them. The body uses
// _services because the parameter has already been moved from.
MyInterestsScreen::MyInterestsScreen(ScreenServices services, QWidget *parent)
    : QWidget(parent), _services(std::move(services)) {
    setObjectName(QStringLiteral("myInterests"));
    UiContext *ui = _services.ui;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const PageAppBar appBar = makePageAppBar(ui, [this] { close(); }, this);
    QHBoxLayout *bar = appBar.row;
    _back = appBar.back;
    _title = appBar.title;
    column->addLayout(bar);

    auto *scroll = new PageScrollArea(ui, this);
    // Has no parent yet; it is handed to the CentredColumn at the end of the layout code.
    auto *content = new QWidget();
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(12);

    _loginHint = new TextView(ui, TextRole::BodyMedium, QString(), content);
    _loginHint->setColor(ui->theme().colors().muted);
    body->addWidget(_loginHint);
    _loading = new home::LoadingBar(ui, content);
    _loading->setFixedHeight(kLoadingBarHeight);
    body->addWidget(_loading);
    _error = new TextView(ui, TextRole::BodyMedium, QString(), content);
    body->addWidget(_error);

    // A heading and its chips, or the text shown while there are none.
    const auto group = [&](TextView *&label, WrapLayout *&wrap, TextView **none) {
        // label and wrap are references to the member pointers, so each call of the lambda fills
        // in the members of one group.
        label = new TextView(ui, TextRole::TitleMedium, QString(), content);
        body->addWidget(label);
        auto *chips = new QWidget(content);
        // The layout is installed on the chips widget, which is how refresh() later reaches that
        // widget through parentWidget() to show or hide it.
        wrap = new WrapLayout(chips, 8, 8);
        wrap->setContentsMargins(0, 0, 0, 0);
        body->addWidget(chips);
        // The custom tags pass nullptr here: they have no text for the empty case, so only their
        // heading remains when there are none.
        if (none) {
            *none = new TextView(ui, TextRole::BodyMedium, QString(), content);
            body->addWidget(*none);
        }
    };
    group(_channelsLabel, _channelWrap, &_noChannels);
    group(_tagsLabel, _tagWrap, &_noTags);
    group(_customLabel, _customWrap, nullptr);

    body->addSpacing(8);
    _name = new InterestTextField(ui, content);
    _name->setObjectName(QStringLiteral("name"));
    body->addWidget(_name);
    _keywords = new InterestTextField(ui, content);
    _keywords->setObjectName(QStringLiteral("keywords"));
    body->addWidget(_keywords);
    // Starts with neither a label nor a press handler; refresh() sets both according to the
    // sign-in and _busy.
    _create = new AccentButton(ui, QString(), {}, content);
    _create->setObjectName(QStringLiteral("create"));
    body->addWidget(_create);
    _hint = new TextView(ui, TextRole::BodySmall, QString(), content);
    body->addWidget(_hint);
    body->addStretch(1);

    scroll->setWidget(new CentredColumn(content, kColumnWidth, QMargins(16, 8, 16, 24)));
    column->addWidget(scroll, 1);

    // Enter in the name field does what the create button does, while the button may be pressed.
    connect(_name->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // Only the sign-in is tested here. Pressing Enter again during a creation is turned away
        // by the _busy check inside create().
        if (_services.state->signedIn()) {
            detach(create(), QStringLiteral("Creating a custom tag"));
        }
    });
    refresh();
    connect(_services.state, &AppState::changed, this, &MyInterestsScreen::refresh);
    connect(ui, &UiContext::changed, this, [this] {
        _built = false; // colours and fonts are taken when the chips are made
        refresh();
    });
}

// Defined here and not in the header because LoadingBar is only declared there, and turning its
// pointer into a QWidget pointer needs the full class.
QWidget *MyInterestsScreen::loadingBar() const { return _loading; }

// May be called at any time after construction and any number of times: apart from the chips it
// only sets properties on existing widgets, so text typed into the two fields survives.
void MyInterestsScreen::refresh() {
    const AppState &state = *_services.state;
    const AppColors &colors = _services.ui->theme().colors();
    _back->setToolTip(t(state, "back"));
    _title->setText(t(state, "miTitle"));
    _loginHint->setText(t(state, "miLoginHint"));
    _loginHint->setVisible(!state.signedIn());
    _loading->setLoading(state.interestsLoading());
    _loading->setVisible(state.interestsLoading());
    _error->setText(state.interestsError().value_or(QString()));
    _error->setColor(colors.error);
    _error->setVisible(state.interestsError().has_value());

    _channelsLabel->setText(t(state, "miChannels"));
    _tagsLabel->setText(t(state, "miTags"));
    _customLabel->setText(t(state, "miCustom"));
    _noChannels->setText(t(state, "miNoChannels"));
    _noChannels->setColor(colors.muted);
    _noTags->setText(t(state, "miNoTags"));
    _noTags->setColor(colors.muted);
    // The sign-in counts as well as the interests, because it decides whether chips get a cross. A
    // change that touches neither, such as the loading flag going on and off, leaves the present
    // chips in place.
    if (!_built || state.interests() != _shown || state.signedIn() != _shownSignedIn) {
        rebuildChips();
    }
    _noChannels->setVisible(state.interests().channels.isEmpty());
    _noTags->setVisible(state.interests().tags.isEmpty());
    // An empty chip area takes no room of its own.
    _channelWrap->parentWidget()->setVisible(!state.interests().channels.isEmpty());
    _tagWrap->parentWidget()->setVisible(!state.interests().tags.isEmpty());
    _customWrap->parentWidget()->setVisible(!state.interests().customTags.isEmpty());

    _name->setLabel(t(state, "miName"));
    _name->setHint(t(state, "miNameHint"));
    _keywords->setLabel(t(state, "miKeywords"));
    _keywords->setHint(t(state, "miKeywordsHint"));
    _create->setLabel(_busy ? QStringLiteral("…") : t(state, "miCreate"));
    // The handler is set again on each pass, so the button gains or loses its action as soon as
    // the sign-in or _busy changes and refresh() runs. An empty function leaves a press with
    // nothing to run.
    if (state.signedIn() && !_busy) {
        _create->setOnPress([this] { detach(create(), QStringLiteral("Creating a custom tag")); });
    } else {
        _create->setOnPress({});
    }
    _hint->setText(t(state, "miHint"));
    _hint->setColor(colors.muted);
}

// Chips are replaced later, not deleted at once: the cross that asked for the change may still be
// handling its click.
void MyInterestsScreen::rebuildChips() {
    AppState *state = _services.state;
    UiContext *ui = _services.ui;
    // The copy is taken before the chips are made. The loops below walk this copy, and refresh()
    // compares the state with it next time, so the chips and the comparison cannot drift apart.
    _shown = state->interests();
    _shownSignedIn = state->signedIn();
    _built = true;
    const bool deletable = _shownSignedIn;

    _channelWrap->clear();
    _tagWrap->clear();
    _customWrap->clear();
    // The pointer lists must be emptied together with the layouts, or the accessors would go on
    // handing out chips that have been taken off the page.
    _channelChips.clear();
    _tagChips.clear();
    _customChips.clear();
    const auto add = [&](WrapLayout *wrap, QList<InterestChip *> &chips, const QString &label,
                         std::function<void()> onDelete) {
        // Without a sign-in the chip gets an empty function in place of the callback, and so has
        // no cross.
        auto *chip = new InterestChip(ui, label, deletable ? std::move(onDelete) : std::function<void()>());
        wrap->addWidget(chip);
        chips.append(chip);
    };
    for (const InterestChannel &channel : std::as_const(_shown.channels)) {
        // The callback holds the state pointer and its own copy of the slug, not a reference into
        // _shown, which the next rebuild overwrites. The chips list followed channels, so toggling
        // one of them means unfollowing it.
        add(_channelWrap, _channelChips, channel.name, [state, slug = channel.slug] {
            detach(state->toggleChannelFollow(slug), QStringLiteral("Unfollowing a channel"));
        });
    }
    for (const InterestTag &tag : std::as_const(_shown.tags)) {
        add(_tagWrap, _tagChips, QStringLiteral("#") + tag.name, [state, slug = tag.slug] {
            detach(state->toggleTagFollow(slug), QStringLiteral("Unfollowing a tag"));
        });
    }
    for (const CustomInterestTag &tag : std::as_const(_shown.customTags)) {
        // Custom tags carry the full-width "＃", which sets them apart from followed tags with
        // their ASCII "#".
        add(_customWrap, _customChips, QStringLiteral("＃") + tag.name, [state, slug = tag.slug] {
            detach(state->deleteCustomTag(slug), QStringLiteral("Deleting a custom tag"));
        });
    }
}

// Creates the tag from the form and then restores the form whether that worked or not. A name that
// is blank after trimming ends the call without a message.
QCoro::Task<> MyInterestsScreen::create() {
    const QString name = _name->text().trimmed();
    if (name.isEmpty() || _busy) {
        co_return;
    }
    // Set before the co_await, so a second press or Enter arriving while the request runs finds it
    // and returns. The refresh() that follows shows "…" on the button and removes its handler.
    _busy = true;
    refresh();
    const QStringList keywords = splitKeywords(_keywords->text());
    AppState *state = _services.state;
    // The page can be closed and destroyed while the request is under way. After the co_await,
    // members may be touched only if this pointer is still set.
    QPointer<MyInterestsScreen> self(this);
    bool created = false;
    // The exception is kept and not passed on at once, so that the clean-up below runs on failure
    // too. Otherwise _busy would stay set and the form could not be used again.
    std::exception_ptr failure;
    try {
        created = co_await state->createCustomTag(name, keywords);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        _busy = false;
        // The fields are emptied only on success; after a failure or a false result the reader's
        // input stays for another try.
        if (created) {
            _name->lineEdit()->clear();
            _keywords->lineEdit()->clear();
        }
        refresh();
    }
    // Outside the check on self, so the failure reaches whoever runs the coroutine even when the
    // page is gone.
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// The page may have been hidden between its first paint and this call; in that case nothing is
// loaded.
void MyInterestsScreen::afterFirstFrame() {
    if (isVisible()) {
        detach(_services.state->refreshInterests(), QStringLiteral("Loading the followed interests"));
    }
}

void MyInterestsScreen::close() { closePage(this); }

void MyInterestsScreen::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), _services.ui->theme().colors().pageBackground);
    // Paint events come many times, but the load is asked for once per page. The zero timer fires
    // after control returns to the event loop, so the request does not start inside painting, and
    // with this page as its context it does not fire once the page is destroyed.
    if (!_painted) {
        _painted = true;
        QTimer::singleShot(0, this, &MyInterestsScreen::afterFirstFrame);
    }
}

} // namespace quorvane::ui
