/*
 * Builds the settings sheet once and then keeps it in step with the application state. The
 * constructor lays out the parts; afterwards AppState::changed runs refresh(), which rewrites
 * status and speed and lets rebuildVoices() and rebuildDialects() replace their widgets when a key
 * string describing them has changed. Taps and slider moves go the other way, into setters of the
 * state. The voice test is separate: test() keeps its progress in members and showTestState()
 * displays it. showReadAloudSettings() creates the sheet and waits until the overlay host is done
 * with it.
 */
#include "ui/widgets/read_aloud/read_aloud_settings_sheet.h"

#include "core/async/detach.h"
#include "core/services/tts_api.h"
#include "core/state/app_state.h"
#include "core/theme/speech_colors.h"
#include "core/theme/story_colors.h"
#include "ui/controls/line_label.h"
#include "ui/controls/progress_spinner.h"
#include "ui/icons/icon.h"
#include "ui/icons/icon_painter.h"
#include "ui/layout/wrap_layout.h"
#include "ui/overlays/overlay_host.h"
#include "ui/painting/paint_helpers.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/soft_icon_button.h"
#include "ui/widgets/fit_scroll_area.h"
#include "ui/widgets/read_aloud/read_aloud_controls.h"
#include "ui/widgets/read_aloud/read_aloud_format.h"
#include "ui/widgets/read_aloud/read_aloud_settings_parts.h"
#include "ui/widgets/read_aloud/track_slider.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <exception>

namespace quorvane::ui {

namespace {

// An upper bound handed to the host, not a fixed height; longer content scrolls in the
// constructor's FitScrollArea.
constexpr qreal kSheetHeightFraction = 0.92;

// Upper-cases after the lookup, so the stored texts can keep normal case; scripts without letter
// case come out unchanged.
QString upper(const L10n &l10n, const char *key) { return l10n.t(QString::fromLatin1(key)).toUpper(); }

// The equaliser symbol on a square of the accent colour, at the head of the sheet.
class HeadMark : public QWidget {
public:
    HeadMark(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) { setFixedSize(44, 44); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(_context->theme().colors().accent);
        painter.drawRoundedRect(QRectF(rect()), 13, 13);
        // A 22-pixel symbol centred in the 44-pixel square: (44 - 22) / 2 = 11 on each side.
        IconPainter::paint(&painter, QRectF(11, 11, 22, 22), u"equalizer", Qt::white);
    }

private:
    UiContext *_context;
};

LineLabel *sectionHeading(UiContext *ui, const QString &text, QWidget *parent) {
    return new LineLabel(ui, {.role = TextRole::LabelSmall, .size = 11.5, .weight = 800, .tone = LineLabelStyle::Tone::Muted},
                         text, parent);
}

} // namespace

// The many widget pointers have no initialiser in the class, so they hold nothing usable until
// their line here has run.
ReadAloudSettingsSheet::ReadAloudSettingsSheet(ScreenServices services, QWidget *parent)
    : QWidget(parent), _services(std::move(services)) {
    setObjectName(QStringLiteral("readAloudSettings"));
    // Read from the member: the parameter was moved from in the initialiser list.
    UiContext *ui = _services.ui;
    const L10n l10n = _services.state->l10n(); // the texts of the moment the sheet opened

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new FitScrollArea(Qt::Vertical, this);
    outer->addWidget(scroll);
    // Has no parent until setContent() hands it to the scroll area, once it is filled.
    auto *content = new QWidget();
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(22, 4, 22, 20);
    column->setSpacing(12);

    // Header.
    auto *header = new QHBoxLayout();
    header->setSpacing(12);
    header->addWidget(new HeadMark(ui, content));
    auto *titles = new QVBoxLayout();
    titles->setSpacing(2);
    titles->addWidget(new LineLabel(ui, {.role = TextRole::TitleMedium, .size = 18, .weight = 800, .tone = LineLabelStyle::Tone::Ink},
                                    l10n.t(QStringLiteral("readAloudSettings")), content));
    auto *subtitle = new TextView(ui, TextRole::BodySmall, l10n.t(QStringLiteral("managedByAdmin")) + QStringLiteral(" · ") + voicesName,
                                  content);
    subtitle->setColor(ui->theme().colors().muted);
    subtitle->setMaxLines(2);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    _refresh = new SoftIconButton(ui, QStringLiteral("refresh"), [this] {
        // A tap handler cannot await, so the task is detached; its outcome is picked up by
        // refresh() from the state's catalog, error and loading values.
        detach(_services.state->refreshTtsCatalog(), QStringLiteral("refreshing the voice catalog"));
    }, 36, l10n.t(QStringLiteral("refresh")));
    _refresh->setObjectName(QStringLiteral("ttsRefresh"));
    header->addWidget(_refresh);
    // Takes turns with the refresh button: refresh() shows exactly one of the two, depending on
    // whether the catalog is loading.
    auto *spinner = new ProgressSpinner(ui, content);
    spinner->setFixedSize(36, 36);
    spinner->setStrokeWidth(2.5);
    _refreshSpinner = spinner;
    header->addWidget(_refreshSpinner);
    header->addWidget(new SoftIconButton(ui, QStringLiteral("close"), [this] { OverlayHost::dismiss(this); }, 36));
    column->addLayout(header);

    // Status.
    _status = new TintedPanel(QColor::fromRgba(brand::speechReady), 14, content);
    auto *statusRow = new QHBoxLayout(_status);
    statusRow->setContentsMargins(12, 10, 12, 10);
    statusRow->setSpacing(10);
    _statusIcon = new Icon(ui, QStringLiteral("cloud_done"), 20, _status);
    statusRow->addWidget(_statusIcon);
    _statusText = new TextView(ui, TextRole::BodySmall, {}, _status);
    _statusText->setMaxLines(2);
    _statusText->setStartAlignedToView(true); // a service's message may be in another script
    statusRow->addWidget(_statusText, 1);
    column->addWidget(_status);

    auto *fallback = new TextView(ui, TextRole::BodySmall, l10n.t(QStringLiteral("fallbackCatalog")), content);
    fallback->setColor(QColor::fromRgba(brand::notice));
    _fallbackNote = fallback;
    column->addWidget(_fallbackNote);

    // Voices.
    column->addSpacing(4);
    column->addWidget(sectionHeading(ui, upper(l10n, "ttsVoiceLabel"), content));
    // Left empty here and filled by rebuildVoices(). As a nested layout it holds the place between
    // this heading and the dialects, however often the tiles change.
    _voices = new QVBoxLayout();
    _voices->setSpacing(8);
    column->addLayout(_voices);

    // Dialects.
    _dialectSection = new QWidget(content);
    auto *dialects = new QVBoxLayout(_dialectSection);
    dialects->setContentsMargins(0, 4, 0, 0);
    dialects->setSpacing(8);
    dialects->addWidget(sectionHeading(ui, upper(l10n, "dialect"), _dialectSection));
    _dialectChipRow = new QWidget(_dialectSection);
    auto *wrap = new WrapLayout(_dialectChipRow);
    wrap->setContentsMargins(0, 0, 0, 0);
    dialects->addWidget(_dialectChipRow);
    auto *dialectNote = new TextView(ui, TextRole::BodySmall, l10n.t(QStringLiteral("dialectNote")), _dialectSection);
    dialectNote->setColor(ui->theme().colors().muted);
    dialects->addWidget(dialectNote);
    column->addWidget(_dialectSection);

    // Speed.
    column->addSpacing(4);
    column->addWidget(sectionHeading(ui, upper(l10n, "speed"), content));
    auto *speedRow = new QHBoxLayout();
    speedRow->setSpacing(8);
    const LineLabelStyle endStyle{.role = TextRole::LabelSmall, .size = 11.5, .weight = 600, .tone = LineLabelStyle::Tone::Muted};
    _slowLabel = new LineLabel(ui, endStyle, {}, content);
    _fastLabel = new LineLabel(ui, endStyle, {}, content);
    _slider = new TrackSlider(ui, content);
    _slider->setObjectName(QStringLiteral("ttsSpeed"));
    // The slider's own steps are rounded by quarterStep() before they reach the state. The speed
    // texts are not touched here; refresh() writes them from the stored rate, so they show what
    // the state holds and not the raw slider value.
    connect(_slider, &TrackSlider::moved, this, [this](double value) { _services.state->setSpeechRate(quarterStep(value)); });
    speedRow->addWidget(_slowLabel);
    speedRow->addWidget(_slider, 1);
    speedRow->addWidget(_fastLabel);
    column->addLayout(speedRow);
    _speed = new LineLabel(ui, {.role = TextRole::TitleMedium, .size = 18, .weight = 800, .tone = LineLabelStyle::Tone::Accent},
                           {}, content);
    _speed->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    column->addWidget(_speed);

    // The test's result.
    _result = new TintedPanel(QColor::fromRgba(brand::speechReady), 14, content);
    auto *resultRow = new QHBoxLayout(_result);
    resultRow->setContentsMargins(12, 10, 12, 10);
    resultRow->setSpacing(10);
    _resultIcon = new Icon(ui, QStringLiteral("check_circle"), 20, _result);
    resultRow->addWidget(_resultIcon);
    _resultText = new TextView(ui, TextRole::BodySmall, {}, _result);
    _resultText->setStartAlignedToView(true);
    resultRow->addWidget(_resultText, 1);
    column->addWidget(_result);

    // Buttons.
    auto *buttons = new QHBoxLayout();
    buttons->setSpacing(12);
    _test = new TestButton(ui, [this] { detach(test(), QStringLiteral("testing a voice")); }, content);
    buttons->addWidget(_test, 1);
    buttons->addWidget(new DoneButton(ui, l10n.t(QStringLiteral("done")), [this] { OverlayHost::dismiss(this); }, content), 1);
    column->addLayout(buttons);

    auto *adminNote = new TextView(ui, TextRole::BodySmall, l10n.t(QStringLiteral("ttsAdminNote")), content);
    adminNote->setColor(ui->theme().colors().muted);
    column->addWidget(adminNote);

    scroll->setContent(content);
    // Connected and first run only now, because refresh() uses nearly every widget built above.
    // With the sheet as context object, the connection ends when the sheet is destroyed.
    connect(_services.state, &AppState::changed, this, &ReadAloudSettingsSheet::refresh);
    refresh();
    showTestState();
}

// Only the exact code "zh-CN" selects the Chinese phrase; any other code, for example "fr", gets
// the English one.
QString ReadAloudSettingsSheet::testPhrase(const QString &languageCode) {
    return languageCode == QLatin1StringView("zh-CN") ? QStringLiteral("你好，欢迎收听 Quorvane 国际新闻。")
                                                      : QStringLiteral("Hello, welcome to Quorvane.");
}

QString ReadAloudSettingsSheet::statusText() const { return _statusText->text(); }
// isHidden() tells whether the note itself was hidden. isVisible() would also be false while the
// sheet as a whole is not on screen.
bool ReadAloudSettingsSheet::fallbackNoteShown() const { return !_fallbackNote->isHidden(); }
QString ReadAloudSettingsSheet::noVoicesText() const { return _noVoices ? _noVoices->text() : QString(); }
bool ReadAloudSettingsSheet::dialectsShown() const { return !_dialectSection->isHidden(); }
QString ReadAloudSettingsSheet::speedText() const { return _speed->text(); }

// Runs on any state change, related to this sheet or not, so it must stay cheap to repeat: texts
// are set again each time, while tiles and chips are rebuilt only on a difference.
void ReadAloudSettingsSheet::refresh() {
    const AppState &state = *_services.state;
    const L10n l10n = state.l10n();
    const std::optional<TtsCatalog> &catalog = state.ttsCatalog();
    const std::optional<QString> &error = state.ttsCatalogError();
    const bool loading = state.ttsCatalogLoading();

    _refresh->setVisible(!loading);
    _refreshSpinner->setVisible(loading);

    // Loading is left out on purpose of the condition: while an enabled catalog is being reloaded
    // without an error, the text says "loading" but the panel keeps its ready colour and symbol.
    _statusReady = !error && catalog && catalog->enabled;
    QString status;
    // The order is the priority: an error hides the loading text, and the catalog's own state is
    // shown only when neither applies. No error, no loading and no catalog means the service was
    // not reached.
    if (error) {
        status = *error;
    } else if (loading) {
        status = l10n.t(QStringLiteral("loading"));
    } else if (catalog) {
        status = l10n.t(catalog->enabled ? QStringLiteral("ready") : QStringLiteral("notConfigured"));
    } else {
        status = l10n.t(QStringLiteral("backendUnavailable"));
    }
    const QColor tone = QColor::fromRgba(_statusReady ? brand::speechReady : brand::notice);
    _status->setColor(tone);
    _statusIcon->setName(_statusReady ? QStringLiteral("cloud_done") : QStringLiteral("cloud_off"));
    _statusIcon->setColor(tone);
    _statusText->setColor(tone);
    _statusText->setText(status);
    _fallbackNote->setVisible(catalog && catalog->fallback);

    rebuildVoices();
    rebuildDialects();

    // Without a catalog both limits are passed as absent, so the slider still gets a range to work
    // with.
    const SpeedRange range = catalog ? speedSliderRange(catalog->minSpeed, catalog->maxSpeed)
                                     : speedSliderRange(std::nullopt, std::nullopt);
    const double rate = state.speechRate();
    _slowLabel->setText(l10n.t(QStringLiteral("slow")) + u' ' + shortSpeedLabel(range.minimum));
    _fastLabel->setText(shortSpeedLabel(range.maximum) + u' ' + l10n.t(QStringLiteral("fast")));
    // The range must come before the value, since setValue() clamps to the current range: with an
    // old range of 1 to 2, a rate of 0.75 would be cut to 1 even if the new range allows it.
    _slider->setRange(range.minimum, range.maximum, speedSliderDivisions(range));
    _slider->setValueLabel(shortSpeedLabel(rate));
    // During a drag the thumb belongs to the pointer; writing the stored rate back would pull it
    // away from the position just chosen.
    if (!_slider->dragging()) {
        _slider->setValue(rate);
    }
    _speed->setText(shortSpeedLabel(rate));
}

// Replaces the tiles, or the message shown in their place, when the voices or the selection differ
// from what was last built. The selection is part of the key because a tile receives its selected
// flag only at construction.
void ReadAloudSettingsSheet::rebuildVoices() {
    const AppState &state = *_services.state;
    const std::optional<TtsLanguage> language = state.currentTtsLanguage();
    const QList<TtsVoice> voices = language ? language->voices : QList<TtsVoice>();
    const QString selected = state.currentVoiceKey();
    QString key = selected;
    for (const TtsVoice &voice : voices) {
        // With "a" selected, an official voice "a" labelled "Ann" of gender "female" gives
        // "a|a/Ann/femaleo"; any field shown on a tile must be in here, or a change to it would
        // not appear.
        key += u'|' + voice.id + u'/' + voice.label + u'/' + voice.gender + (voice.official ? u'o' : u'-');
    }
    // On the first call with no voice and no selection the key would be empty and equal to the
    // initial _voicesShown, and the message would never be built. The suffix forces that first
    // build.
    if (_noVoices == nullptr && _voiceTiles.isEmpty()) {
        key += QStringLiteral("|new");
    }
    if (key == _voicesShown) {
        return;
    }
    _voicesShown = key;
    for (VoiceTile *tile : std::as_const(_voiceTiles)) {
        // Hidden at once and deleted later: the change may have come from this tile's own tap
        // callback, which must not lose its object while it runs.
        tile->hide();
        tile->deleteLater();
    }
    _voiceTiles.clear();
    if (_noVoices) {
        _noVoices->hide();
        _noVoices->deleteLater();
        // Cleared because noVoicesText() and the first-build test above take a non-null pointer to
        // mean the message is shown.
        _noVoices = nullptr;
    }
    UiContext *ui = _services.ui;
    const L10n l10n = state.l10n();
    if (voices.isEmpty()) {
        _noVoices = new TextView(ui, TextRole::BodySmall, l10n.t(QStringLiteral("backendUnavailable")), this);
        _noVoices->setColor(ui->theme().colors().muted);
        _voices->addWidget(_noVoices);
        return;
    }
    for (const TtsVoice &voice : voices) {
        // Copied for the callback, which outlives both the loop's reference and the local list.
        const QString id = voice.id;
        auto *tile = new VoiceTile(ui, voice, l10n.t(QStringLiteral("multilingual")), voice.id == selected,
                                   [this, id] { _services.state->selectTtsVoice(id); }, this);
        // Adding to the layout also moves the tile from the sheet to the scrolled content widget,
        // as Qt layouts do with their widgets.
        _voices->addWidget(tile);
        _voiceTiles.append(tile);
    }
}

// Works like rebuildVoices(), with the current dialect's id at the head of the key, so choosing
// another dialect rebuilds the chips with the new mark.
void ReadAloudSettingsSheet::rebuildDialects() {
    const AppState &state = *_services.state;
    const std::optional<TtsLanguage> language = state.currentTtsLanguage();
    const QList<TtsDialect> dialects = language ? language->dialects : QList<TtsDialect>();
    const std::optional<TtsDialect> current = state.currentTtsDialect();
    QString key = current ? current->id : QString();
    for (const TtsDialect &dialect : dialects) {
        key += u'|' + dialect.id + u'/' + dialect.label;
    }
    // Set before the early return, so visibility follows the state on every call.
    _dialectSection->setVisible(!dialects.isEmpty());
    // With no chips the comparison proves nothing, as _dialectsShown also starts out empty; going
    // on then costs little.
    if (key == _dialectsShown && !_dialectChips.isEmpty()) {
        return;
    }
    _dialectsShown = key;
    for (ChoiceChip *chip : std::as_const(_dialectChips)) {
        // Taken out of the wrap explicitly, so that it does not count a chip still waiting for
        // deletion.
        _dialectChipRow->layout()->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    _dialectChips.clear();
    for (const TtsDialect &dialect : dialects) {
        const QString id = dialect.id;
        auto *chip = new ChoiceChip(_services.ui, dialect.label, [this, id] { _services.state->selectTtsDialect(id); },
                                    _dialectChipRow);
        chip->setObjectName(QStringLiteral("dialect-") + id);
        chip->setSelected(current && current->id == id);
        _dialectChipRow->layout()->addWidget(chip);
        _dialectChips.append(chip);
    }
}

// Called at construction and at the start and end of a test, not from refresh(); each change of
// _testing or _testResult must be followed by a call.
void ReadAloudSettingsSheet::showTestState() {
    const L10n l10n = _services.state->l10n();
    _test->setState(l10n.t(_testing ? QStringLiteral("synthesizing") : QStringLiteral("test")), _testing);
    _result->setVisible(_testResult.has_value());
    if (_testResult) {
        const QColor tone = QColor::fromRgba(_testFailed ? brand::notice : brand::speechReady);
        _result->setColor(tone);
        _resultIcon->setName(_testFailed ? QStringLiteral("error_outline") : QStringLiteral("check_circle"));
        _resultIcon->setColor(tone);
        _resultText->setText(*_testResult);
    }
}

// Before the await it works on the sheet's members; after it, the sheet may be gone, and only
// locals may be used until the check below has passed.
QCoro::Task<> ReadAloudSettingsSheet::test() {
    // Covers direct callers as well as the button, so two tests never overlap on one sheet.
    if (_testing) {
        co_return;
    }
    _testing = true;
    _testResult.reset();
    showTestState();
    AppState &state = *_services.state;
    // Language, voice, dialect and rate are read before waiting, so the request is consistent and
    // the report uses the language in which the test began.
    const L10n l10n = state.l10n();
    const QString code = state.language().code();
    const QString phrase = testPhrase(code);
    const QString voice = state.currentVoiceKey();
    const std::optional<QString> dialect = state.currentDialectKey();
    const double rate = state.speechRate();
    // Becomes null if the sheet is destroyed during the wait, which a plain this could not tell.
    QPointer<ReadAloudSettingsSheet> self(this);
    std::optional<TtsAudio> audio;
    QString failure;
    try {
        // On an exception audio stays empty, and the handlers write only the local failure text,
        // not members.
        audio = co_await state.ttsApi().synthesize(phrase, code, voice, dialect, rate);
    } catch (const TtsApiException &error) {
        failure = error.message();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // Closed meanwhile: the result goes with the sheet.
    if (!self || !OverlayHost::isOpen(self)) {
        co_return;
    }
    _testing = false;
    // An absent result, not an empty message, marks failure, so an exception without text still
    // counts as failed.
    _testFailed = !audio.has_value();
    _testResult = audio ? testSynthesisReport(l10n, audio->bytes.size(), audio->cached) : failure;
    showTestState();
}

QCoro::Task<> showReadAloudSettings(ScreenServices services, QPointer<QWidget> from) {
    // Without a source widget or a host there is nowhere to show the sheet, and the task ends at
    // once.
    OverlayHost *host = from ? OverlayHost::of(from) : nullptr;
    if (!host) {
        co_return;
    }
    // Created only after the host is known, since it has no parent that would delete it on the
    // early return.
    auto *sheet = new ReadAloudSettingsSheet(std::move(services));
    const OverlayHost::SheetOptions options{.owner = from, .maxHeightFraction = kSheetHeightFraction, .dragHandle = true};
    co_await host->showSheet(sheet, options);
}

} // namespace quorvane::ui
