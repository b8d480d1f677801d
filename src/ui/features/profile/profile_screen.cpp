/*
 * Builds the profile page once and afterwards only refills it. build makes the account card, the
 * sections of setting rows and the footer, and stores labels and rows by name; refresh looks them
 * up by those names and writes the current texts, values and switch states from AppState. Taps
 * change AppState or open a picker, sheet or page, and the page catches up through
 * AppState::changed. The cache size is the one value kept here, since it has to be measured by a
 * coroutine.
 */
#include "ui/features/profile/profile_screen.h"

#include "core/async/detach.h"
#include "core/models/app_version.h"
#include "core/state/app_state.h"
#include "ui/controls/line_label.h"
#include "ui/features/profile/account_card.h"
#include "ui/features/profile/clear_cache_dialog.h"
#include "ui/features/profile/mfa_settings_sheet.h"
#include "ui/features/profile/my_interests_screen.h"
#include "ui/features/profile/notifications_screen.h"
#include "ui/features/profile/offline_screen.h"
#include "ui/features/profile/passkey_settings_sheet.h"
#include "ui/features/profile/profile_style.h"
#include "ui/features/profile/profile_values.h"
#include "ui/features/profile/reading_streak.h"
#include "ui/features/profile/setting_tile.h"
#include "ui/features/profile/shortcuts_card.h"
#include "ui/features/profile/sign_in_sheet.h"
#include "ui/features/profile/speed_picker.h"
#include "ui/features/profile/vip_badge.h"
#include "ui/features/shell/open_story.h"
#include "ui/lists/kept_scroll.h"
#include "ui/navigation/page_stack.h"
#include "ui/overlays/overlay_host.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/brand_mark.h"
#include "ui/widgets/page_surface.h"
#include "ui/widgets/pickers/info_dialog.h"
#include "ui/widgets/pickers/language_picker.h"
#include "ui/widgets/read_aloud/read_aloud_settings_sheet.h"
#include "ui/widgets/pickers/text_size_picker.h"
#include "ui/widgets/pickers/theme_picker.h"
#include "ui/widgets/thin_scroll_bar.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimeZone>
#include <QVBoxLayout>

namespace quorvane::ui {

using namespace profile;

namespace {

constexpr int kLabelGap = 8;
constexpr int kSectionGap = 22;

QString themeValueKey(ThemeMode mode) {
    // System leaves the switch and shares the final return with any value that is not an
    // enumerator.
    switch (mode) {
    case ThemeMode::Light:
        return QStringLiteral("light");
    case ThemeMode::Dark:
        return QStringLiteral("dark");
    case ThemeMode::System:
        break;
    }
    return QStringLiteral("system");
}

} // namespace

// The order matters: build comes first because applyMetrics and refresh use the widgets it makes,
// and _wide is set before applyMetrics reads it. Measuring comes last, as its answer runs refresh
// again.
ProfileScreen::ProfileScreen(ScreenServices services, QWidget *parent)
    : QWidget(parent), _services(std::move(services)) {
    setObjectName(QStringLiteral("profile"));
    build();
    connect(_services.state, &AppState::changed, this, &ProfileScreen::refresh);
    connect(_services.ui, &UiContext::changed, this, [this] {
        // The page colour is set here because refresh does not touch it; refresh covers the
        // tagline's colour.
        _page->setColor(_services.ui->theme().colors().pageBackground);
        refresh();
    });
    _wide = isWide();
    applyMetrics();
    refresh();
    measureCache();
}

ProfileScreen::~ProfileScreen() = default;

void ProfileScreen::build() {
    UiContext *ui = _services.ui;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("profile-scroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useThinScrollBar(_scroll->verticalScrollBar(), ui);
    new KeptScroll(_scroll, QStringLiteral("profile"));
    outer->addWidget(_scroll);

    // Made without a parent; the scroll area takes ownership at setWidget, at the end of build.
    _page = new PageSurface;
    _page->setColor(ui->theme().colors().pageBackground);
    auto *centre = new QHBoxLayout(_page);
    centre->setContentsMargins(0, 0, 0, 0);
    _column = new QWidget(_page);
    _column->setMaximumWidth(maxColumnWidth);
    // The column alone has a stretch factor, so it takes the width up to its maximum. What is left
    // beyond that is split between the two spacers, which centres it.
    centre->addStretch(0);
    centre->addWidget(_column, 1);
    centre->addStretch(0);
    _columnLayout = new QVBoxLayout(_column);
    _columnLayout->setSpacing(0);

    // Header: the title and the decorative badge at the far end.
    auto *header = new QHBoxLayout();
    _title = new LineLabel(ui, {.role = TextRole::HeadlineMedium, .size = 29, .weight = 800, .tone = LineLabelStyle::Tone::Ink},
                           {}, _column);
    // With an ignored width the title takes what the badge leaves, and a long translation cannot
    // widen the column, which has no horizontal scroll bar.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(_title, 1);
    header->addWidget(new VipBadge(ui, _column), 0, Qt::AlignVCenter);
    _columnLayout->addLayout(header);
    _columnLayout->addSpacing(16);

    _account = new AccountCard(ui, _column);
    // The signed-in state is read at the tap, so this one callback serves both meanings of the
    // pill that refresh writes on it.
    _account->setOnPill([this] {
        if (_services.state->signedIn()) {
            detach(_services.state->signOut(), QStringLiteral("Signing out"));
        } else {
            openSignIn();
        }
    });
    _columnLayout->addWidget(_account);

    // Adds a labelled, empty card at the end of the column. `key` is both the name in _labels and
    // the translation key refresh looks up, so a new section needs an existing translation under
    // it.
    const auto section = [this, ui](const QString &key) {
        _columnLayout->addSpacing(kSectionGap);
        auto *label = new SectionLabel(ui, _column);
        _labels.insert(key, label);
        _columnLayout->addWidget(label);
        _columnLayout->addSpacing(kLabelGap);
        auto *card = new SettingsCard(ui, _column);
        _columnLayout->addWidget(card);
        return card;
    };
    // Copies for the row callbacks. Pickers get the screen as a QPointer, because they run as
    // detached tasks and may outlive it.
    const ScreenServices services = _services;
    AppState *state = _services.state;
    const QPointer<QWidget> self(this);

    SettingsCard *appearance = section(QStringLiteral("appearance"));
    addRow(appearance, QStringLiteral("language"), "language", rowBlue)->setAction([services, self] {
        detach(showLanguagePicker(services, self), QStringLiteral("The language picker"));
    });
    addRow(appearance, QStringLiteral("theme"), "palette", rowViolet)->setAction([services, self] {
        detach(showThemePicker(services, self), QStringLiteral("The theme picker"));
    });
    addRow(appearance, QStringLiteral("fontSize"), "text_fields", rowTeal)->setAction([services, self] {
        detach(showTextSizePicker(services, self), QStringLiteral("The text size picker"));
    });

    SettingsCard *reading = section(QStringLiteral("reading"));
    // Voice and dialect are two rows onto the same sheet, which holds both settings.
    addRow(reading, QStringLiteral("voice"), "record_voice_over", rowBlue)->setAction([this] { openReadAloudSettings(); });
    addRow(reading, QStringLiteral("dialect"), "translate", rowViolet)->setAction([this] { openReadAloudSettings(); });
    addRow(reading, QStringLiteral("speed"), "speed", rowTeal)->setAction([services, self] {
        detach(showSpeedPicker(services, self), QStringLiteral("The speed picker"));
    });
    addRow(reading, QStringLiteral("inbox"), "notifications", rowOrange)->setAction([this] { openNotificationInbox(); });
    addRow(reading, QStringLiteral("offline"), "offline_pin", rowGreen)->setAction([this, services] {
        pushPage(new OfflineScreen(services));
    });
    addRow(reading, QStringLiteral("interests"), "favorite", rowRed)->setAction([this] { openMyInterests(); });
    // The setting is stored first, then confirmed for two seconds. The words are fetched at the
    // tap, so they are in the language then in use.
    addRow(reading, QStringLiteral("notifications"), "notifications_active", rowFlame)->setSwitch([this, state](bool on) {
        state->setNotifications(on);
        const L10n l10n = state->l10n();
        showSnack(l10n.t(on ? QStringLiteral("notificationsOn") : QStringLiteral("notificationsOff")), 2000);
    });
    addRow(reading, QStringLiteral("offlineMode"), "cloud_off", rowSlate)->setSwitch([state](bool on) {
        state->setOfflineMode(on);
    });

    SettingsCard *cache = section(QStringLiteral("cache"));
    addRow(cache, QStringLiteral("clearCache"), "cleaning_services", rowOrange)->setAction([this] {
        detach(clearCache(), QStringLiteral("Clearing the cache"));
    });
    // Makes the action of an information row from two translation keys. The keys are copied into
    // the action as QStrings and translated at the tap, so the dialog follows a language changed
    // since build.
    const auto info = [services, self](const char *title, const char *body) {
        return [services, self, title = QString::fromLatin1(title), body = QString::fromLatin1(body)] {
            const L10n l10n = services.state->l10n();
            detach(showInfoDialog(services, self, l10n.t(title), l10n.t(body)), QStringLiteral("An information dialog"));
        };
    };
    addRow(cache, QStringLiteral("about"), "info_outline", rowBlue)->setAction(info("about", "aboutBody"));
    addRow(cache, QStringLiteral("privacy"), "privacy_tip", rowGreen)->setAction(info("privacy", "privacyBody"));
    addRow(cache, QStringLiteral("feedback"), "feedback", rowViolet)->setAction(info("feedback", "feedbackBody"));
    addRow(cache, QStringLiteral("resetOnboarding"), "replay", rowTeal)->setAction([state] {
        detach(state->replayOnboarding(), QStringLiteral("Replaying the welcome tour"));
    });
    // This row and the version row get no action: they only show a value.
    addRow(cache, QStringLiteral("streak"), "local_fire_department", rowFlame);
    addRow(cache, QStringLiteral("contentSource"), "cloud_queue", rowBlue)->setAction([this] {
        detach(refreshContentSource(), QStringLiteral("Refreshing the content"));
    });
    addRow(cache, QStringLiteral("mfa"), "shield", rowGreen)->setAction([this] { openMfaSettings(); });
    addRow(cache, QStringLiteral("passkey"), "fingerprint", rowViolet)->setAction([this] { openPasskeySettings(); });
    addRow(cache, QStringLiteral("version"), "new_releases", rowSlate);

    // Wide windows: the keyboard shortcuts.
    _columnLayout->addSpacing(kSectionGap);
    // Kept outside _labels because applyMetrics shows and hides it with the shortcuts; refresh
    // sets its text separately.
    _desktopLabel = new SectionLabel(ui, _column);
    _columnLayout->addWidget(_desktopLabel);
    _columnLayout->addSpacing(kLabelGap);
    _shortcuts = new ShortcutsCard(ui, _column);
    _columnLayout->addWidget(_shortcuts);

    // Footer.
    _columnLayout->addSpacing(30);
    auto *brand = new BrandMark(ui, {.compact = true, .light = false, .showTagline = true}, _column);
    _columnLayout->addWidget(brand, 0, Qt::AlignHCenter);
    _columnLayout->addSpacing(8);
    // The tagline and the language line start empty and are filled by the first refresh.
    _tagline = new TextView(ui, TextRole::BodySmall, {}, _column);
    _tagline->setAlignment(Qt::AlignHCenter);
    _tagline->setColor(ui->theme().colors().muted);
    _columnLayout->addWidget(_tagline);
    _languageLine = new LineLabel(ui, {.role = TextRole::LabelSmall, .tone = LineLabelStyle::Tone::Muted}, {}, _column);
    _languageLine->setAlignment(Qt::AlignCenter);
    _columnLayout->addWidget(_languageLine);
    _columnLayout->addStretch(1);
    // Done once the content is complete; from here on the scroll area owns the page.
    _scroll->setWidget(_page);
}

// Makes a tile, adds it to the card and files it under `name`. refresh finds it by the same name
// and uses the result unchecked, so a row renamed here must be renamed there. Names must be
// unique, as a second insert would replace the first tile in _rows.
SettingTile *ProfileScreen::addRow(QWidget *card, const QString &name, const char *icon, unsigned accent) {
    auto *tile = new SettingTile(_services.ui, QString::fromLatin1(icon), QColor::fromRgba(accent), card);
    tile->setObjectName(QStringLiteral("row-") + name);
    // The cast is unchecked: `card` has to be a SettingsCard, as those from section are.
    static_cast<SettingsCard *>(card)->addRow(tile);
    _rows.insert(name, tile);
    return tile;
}

// Measures the whole window, not this widget, so panels beside the page do not affect the answer.
bool ProfileScreen::isWide() const { return window()->width() >= wideFrom; }

void ProfileScreen::applyMetrics() {
    // Wide windows get side margins of 26 and a top margin of 22, others 16 and 14. Visibility of
    // the shortcuts is decided here too, so this must run whenever _wide changes.
    const int side = _wide ? 26 : 16;
    _columnLayout->setContentsMargins(side, _wide ? 22 : 14, side, bottomMargin);
    _desktopLabel->setVisible(_wide);
    _shortcuts->setVisible(_wide);
}

void ProfileScreen::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The layout is touched only when the width crosses wideFrom, not at every step of a drag.
    if (isWide() != _wide) {
        _wide = isWide();
        applyMetrics();
    }
}

QString ProfileScreen::cacheSizeText() const {
    // The ui:: prefix picks the free function; the bare name would find this method. Until a
    // measurement has answered, the loading word stands in for the size.
    return _cacheBytes ? ui::cacheSizeText(*_cacheBytes) : _services.state->l10n().t(QStringLiteral("loading"));
}

// Writes every text and value again from AppState, whatever changed, so it can be called at any
// time after build and repeated freely. It creates no widgets, which keeps the scroll position and
// any open tap intact.
void ProfileScreen::refresh() {
    const AppState &state = *_services.state;
    const L10n l10n = state.l10n();
    const auto t = [&l10n](const char *key) { return l10n.t(QString::fromLatin1(key)); };
    const AppLanguage language = state.language();
    const bool signedIn = state.signedIn();

    _title->setText(t("profileTitle"));
    // The map key is itself the translation key.
    for (auto it = _labels.cbegin(); it != _labels.cend(); ++it) {
        it.value()->setText(l10n.t(it.key()));
    }
    _desktopLabel->setText(t("desktop"));

    // The account card.
    const std::optional<AccountProfile> &profile = state.profile();
    QStringList bookmarks = state.bookmarkIds();
    // An id listed twice counts once: a, b, a gives 2.
    bookmarks.removeDuplicates();
    // The profile is dereferenced only behind signedIn, so a signed-in state must come with a
    // profile. An account with an empty name shows the general word instead.
    _account->setContent({
        .name = signedIn && !profile->name.isEmpty() ? profile->name : t("profile"),
        .detail = signedIn ? profile->email : t("guest"),
        .pill = signedIn ? t("signOut") : t("signIn"),
        .stats = {{QString::number(bookmarks.size()), t("favorites")},
                  {QString::number(state.historyItems().size()), t("history")},
                  {language.shortLabel(), t("language")}},
    });

    // The row's name and its title key are separate things: "voice" is titled by ttsVoiceLabel.
    // Leaving out `value` clears the one shown before.
    const auto show = [this](const char *name, const QString &title, const QString &value = {}) {
        SettingTile *tile = _rows.value(QString::fromLatin1(name));
        tile->setTitle(title);
        tile->setValue(value);
    };
    // Appearance.
    show("language", t("language"), language.nativeName());
    show("theme", t("theme"), l10n.t(themeValueKey(state.themeMode())));
    show("fontSize", t("fontSize"), textSizeValue(state.textScale()));

    // Reading.
    const std::optional<TtsVoice> voice = state.currentTtsVoice();
    // A dash stands where no voice is chosen.
    show("voice", t("ttsVoiceLabel"), voice ? voice->label : QStringLiteral("—"));
    const std::optional<TtsLanguage> ttsLanguage = state.currentTtsLanguage();
    const bool dialects = ttsLanguage && !ttsLanguage->dialects.isEmpty();
    const std::optional<TtsDialect> dialect = state.currentTtsDialect();
    show("dialect", t("dialect"), dialect ? dialect->label : QStringLiteral("—"));
    // Hidden for a read-aloud language without dialects, and for no language at all; its value is
    // still kept current.
    _rows.value(QStringLiteral("dialect"))->setVisible(dialects);
    show("speed", t("speed"), speedValue(state.speechRate()));
    // The titles of the inbox, offline and interests rows are fixed text, the same in every
    // interface language.
    show("inbox", QStringLiteral("通知中心"), unreadValue(state.unreadCount()));
    show("offline", QStringLiteral("离线阅读"), QString::number(state.offlineArticles().size()) + QStringLiteral(" 篇"));
    const InterestsSnapshot &interests = state.interests();
    // One total over three lists: 2 channels, 3 tags and 1 custom tag show 6.
    show("interests", QStringLiteral("我的关注"),
         QString::number(interests.channels.size() + interests.tags.size() + interests.customTags.size()));
    show("notifications", t("notifications"));
    _rows.value(QStringLiteral("notifications"))->setChecked(state.notificationsEnabled());
    show("offlineMode", t("offlineMode"));
    _rows.value(QStringLiteral("offlineMode"))->setChecked(state.offlineMode());

    // Cache, information and account security.
    show("clearCache", t("clearCache"), cacheSizeText());
    show("about", t("about"));
    show("privacy", t("privacy"));
    show("feedback", t("feedback"));
    show("resetOnboarding", t("resetOnboarding"));
    const QList<ArticleHistory> history = state.historyItems();
    // Streak and today's count share one time and one zone, so they agree on which day is today
    // even around midnight.
    const QDateTime now = state.platform().clock->now();
    const QTimeZone local = QTimeZone::systemTimeZone();
    show("streak", l10n.t(QStringLiteral("readingStreak"), {{QStringLiteral("n"), QString::number(readingStreak(history, now, local))}}),
         l10n.t(QStringLiteral("todayRead"), {{QStringLiteral("n"), QString::number(todayReadCount(history, now, local))}}));
    // Loading is tested first, so it shows during a reload even when live content is already
    // there.
    show("contentSource", t("contentSource"),
         state.contentLoading() ? t("loading")
         : state.contentLive()  ? QStringLiteral("总后台内容 API")
                                : QStringLiteral("内置演示内容"));
    // Tests signedIn before reading the profile. Signed out, the value falls back to disabled, but
    // the row is hidden below.
    show("mfa", t("mfaSettingsTitle"), signedIn && profile->mfaEnabled ? t("mfaEnabled") : t("mfaDisabled"));
    _rows.value(QStringLiteral("mfa"))->setVisible(signedIn);
    show("passkey", t("passkeyTitle"), t("passkeyManage"));
    _rows.value(QStringLiteral("passkey"))->setVisible(signedIn);
    show("version", t("version"), applicationVersion());

    // Footer.
    _tagline->setText(t("appTagline"));
    _tagline->setColor(_services.ui->theme().colors().muted);
    _languageLine->setText(QStringList{language.nativeName(), language.englishName(),
                                       language.rtl() ? QStringLiteral("RTL") : QStringLiteral("LTR")}
                               .join(QStringLiteral(" · ")));
}

void ProfileScreen::measureCache() { detach(measureCacheSize(), QStringLiteral("Measuring the cache")); }

QCoro::Task<> ProfileScreen::measureCacheSize() {
    QPointer<ProfileScreen> self(this);
    AppState *state = _services.state;
    // Numbers the measurements so that only the latest may store its result. If run 1 is still
    // going when clearing starts run 2, the late answer of run 1 finds _measureRun at 2 and is
    // dropped, so an old size cannot replace the new one.
    const int run = ++_measureRun;
    const qint64 bytes = co_await state->measureCache();
    // The screen is tested first, because _measureRun is a member and may be read only while it
    // exists.
    if (!self || run != _measureRun) {
        co_return;
    }
    _cacheBytes = bytes;
    refresh();
}

QCoro::Task<> ProfileScreen::clearCache() {
    QPointer<ProfileScreen> self(this);
    // Looked up before the dialog is built, so that a dialog is never made without a host to show
    // it.
    OverlayHost *host = OverlayHost::of(this);
    if (!host) {
        co_return;
    }
    AppState *state = _services.state;
    QWidget *dialog = buildClearCacheDialog(_services, cacheSizeText());
    const OverlayHost::DialogOptions options{.owner = this};
    const OverlayHost::Result answer = co_await host->showDialog(dialog, options);
    // Stops when the screen has gone, when the dialog ended without a value, and when the answer
    // was no.
    if (!self || !answer || !answer->toBool()) {
        co_return;
    }
    bool cleared = true;
    // A failure is turned into a flag, because the steps after it are the same and only the
    // message differs.
    try {
        co_await state->clearCache();
    } catch (const std::exception &) {
        cleared = false;
    }
    if (!self) {
        co_return;
    }
    const L10n l10n = state->l10n();
    showSnack(l10n.t(cleared ? QStringLiteral("cacheCleared") : QStringLiteral("cacheClearFailed")));
    // What is left is measured again, also after a failure, which may have cleared a part.
    _cacheBytes.reset();
    // With no size stored, the row goes back to the loading word until the new measurement
    // answers.
    refresh();
    co_await measureCacheSize();
}

QCoro::Task<> ProfileScreen::refreshContentSource() {
    QPointer<ProfileScreen> self(this);
    AppState *state = _services.state;
    // The row's value needs nothing from here: it follows AppState. This wait is for the message,
    // which names the source in use afterwards in the row's own words.
    co_await state->refreshContent();
    if (!self) {
        co_return;
    }
    showSnack(state->contentLive() ? QStringLiteral("总后台内容 API") : QStringLiteral("内置演示内容"));
}

void ProfileScreen::showSnack(const QString &text, int milliseconds) {
    // Without an overlay host the message is dropped silently.
    if (OverlayHost *host = OverlayHost::of(this)) {
        host->showSnackBar(text, std::chrono::milliseconds(milliseconds));
    }
}

// Takes over `page`, which callers make without a parent. With no enclosing PageStack nothing else
// would own it, so it is deleted here.
void ProfileScreen::pushPage(QWidget *page) {
    PageStack *stack = enclosingPageStack(this);
    if (!stack) {
        delete page;
        return;
    }
    detach(stack->push(page), QStringLiteral("Opening a page"));
}

void ProfileScreen::openSignIn() {
    // Like the three openers below, starts the sheet as a detached task and returns at once. The
    // sheet gets this screen as a QPointer, which turns null if the screen goes first.
    detach(showSignInSheet(_services, QPointer<QWidget>(this)), QStringLiteral("Signing in"));
}

void ProfileScreen::openMfaSettings() {
    detach(showMfaSettingsSheet(_services, QPointer<QWidget>(this)), QStringLiteral("Two-step settings"));
}

void ProfileScreen::openPasskeySettings() {
    detach(showPasskeySettingsSheet(_services, QPointer<QWidget>(this)), QStringLiteral("Passkey settings"));
}

void ProfileScreen::openReadAloudSettings() {
    detach(showReadAloudSettings(_services, QPointer<QWidget>(this)), QStringLiteral("Read-aloud settings"));
}

void ProfileScreen::openNotificationInbox() { pushPage(new NotificationsScreen(_services)); }

void ProfileScreen::openMyInterests() { pushPage(new MyInterestsScreen(_services)); }

} // namespace quorvane::ui
