/*
 * Builds the full player once and then keeps it in step with the reading controller. The
 * constructor creates the widgets from the article, the voice and the theme, and connects the
 * controller's change signal to the refresh. Taps and drags do not alter the display state
 * themselves: they go to the controller, the app state or the caller's actions, and the refresh
 * shows what came of them. The function at the end finds the overlay host, creates the sheet and
 * waits until it closes.
 */
#include "ui/widgets/read_aloud/read_aloud_player_sheet.h"

#include "core/state/app_state.h"
#include "core/state/read_aloud_controller.h"
#include "core/theme/speech_colors.h"
#include "core/theme/story_colors.h"
#include "ui/controls/flat_text_button.h"
#include "ui/controls/line_label.h"
#include "ui/controls/progress_spinner.h"
#include "ui/icons/icon.h"
#include "ui/images/news_image.h"
#include "ui/layout/wrap_layout.h"
#include "ui/overlays/overlay_host.h"
#include "ui/painting/paint_helpers.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/soft_icon_button.h"
#include "ui/widgets/read_aloud/read_aloud_controls.h"
#include "ui/widgets/read_aloud/read_aloud_format.h"
#include "ui/widgets/read_aloud/track_slider.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorvane::ui {

namespace {

constexpr qreal kSheetHeightFraction = 0.94;

// A rounded box tinted in one colour (the error box, the voice badge).
class TintedBox : public QWidget {
public:
    TintedBox(QColor tint, qreal radius, QWidget *parent) : QWidget(parent), _tint(tint), _radius(radius) {}
    void setTint(QColor tint) {
        _tint = tint;
        update();
    }

protected:
    // Fills the whole widget without an outline; the child widgets are drawn on top of it.
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(_tint);
        painter.drawRoundedRect(QRectF(rect()), _radius, _radius);
    }

private:
    QColor _tint;
    qreal _radius;
};

} // namespace

ReadAloudPlayerSheet::ReadAloudPlayerSheet(ScreenServices services, NewsArticle article, ReadAloudActions actions,
                                           QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _article(std::move(article)), _actions(std::move(actions)) {
    // The widget pointers get their values one by one below, so the refresh, which uses nearly all
    // of them, may run only at the end.
    setObjectName(QStringLiteral("readAloudPlayer"));
    UiContext *ui = _services.ui;
    AppState &state = *_services.state;
    const AppLanguage language = state.language();
    // Texts and colours are taken once here; the refresh does not renew them.
    const L10n l10n = state.l10n();
    const QColor accent = ui->theme().colors().accent;
    const QColor warning = QColor::fromRgba(brand::notice);
    const QString configureText = l10n.t(QStringLiteral("configureTts"));
    auto configure = [this] {
        // Both settings links share this closure. Calling an empty std::function would throw, so
        // without a callback a tap does nothing.
        if (_actions.configure) {
            _actions.configure();
        }
    };

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(22, 6, 22, 18);
    column->setSpacing(14);

    // Header: picture, title, numbers, voice; the close button at the end.
    auto *header = new QHBoxLayout();
    header->setSpacing(14);
    auto *picture = new NewsImage(ui, _services.images, this);
    picture->setFixedSize(64, 64);
    picture->setFit(ImageFit::Cover);
    picture->setCornerRadii(CornerRadii::all(14));
    picture->setSource(_article.imageAsset(), _article.imageUrl());
    header->addWidget(picture, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout();
    texts->setSpacing(4);
    auto *title = new TextView(ui, TextRole::TitleMedium, _article.textFor(language).title(), this);
    // Two lines at most, so that a long title cannot push the controls far down.
    title->setMaxLines(2);
    texts->addWidget(title);
    texts->addWidget(new LineLabel(ui, {.role = TextRole::BodySmall, .size = 12, .tone = LineLabelStyle::Tone::Muted},
                                   _article.source() + QStringLiteral(" · ") + _article.formattedViews(language) +
                                       u' ' + l10n.t(QStringLiteral("views")),
                                   this));
    auto *voiceRow = new QHBoxLayout();
    voiceRow->setSpacing(8);
    auto *badge = new TintedBox(withOpacity(accent, 0.12), 8, this);
    // The badge's own layout lets the tinted box grow with the voice name.
    auto *badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(8, 3, 8, 3);
    badgeRow->setSpacing(4);
    auto *badgeIcon = new Icon(ui, QStringLiteral("record_voice_over"), 13, badge);
    badgeIcon->setColor(accent);
    badgeRow->addWidget(badgeIcon);
    badgeRow->addWidget(new LineLabel(ui, {.role = TextRole::LabelSmall, .size = 11.5, .weight = 700,
                                           .tone = LineLabelStyle::Tone::Accent},
                                      readAloudVoiceLabel(state, l10n), badge));
    voiceRow->addWidget(badge);
    auto *configureLink = new FlatTextButton(ui, configureText, configure, {}, this);
    configureLink->setObjectName(QStringLiteral("playerConfigure"));
    voiceRow->addWidget(configureLink);
    voiceRow->addStretch();
    texts->addLayout(voiceRow);
    header->addLayout(texts, 1);
    // Closing only dismisses the overlay; the controller is not told, so reading goes on.
    auto *close = new SoftIconButton(ui, QStringLiteral("close"), [this] { OverlayHost::dismiss(this); }, 34);
    close->setObjectName(QStringLiteral("playerClose"));
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    // The error box.
    auto *errorBox = new TintedBox(withOpacity(warning, 0.12), 14, this);
    // The member is a plain QWidget pointer, which is enough because the refresh only shows or
    // hides the box.
    _errorBox = errorBox;
    auto *errorRow = new QHBoxLayout(errorBox);
    errorRow->setContentsMargins(12, 10, 8, 10);
    errorRow->setSpacing(8);
    auto *errorIcon = new Icon(ui, QStringLiteral("error_outline"), 18, errorBox);
    errorIcon->setColor(warning);
    errorRow->addWidget(errorIcon, 0, Qt::AlignTop);
    _errorText = new TextView(ui, TextRole::BodySmall, {}, errorBox);
    _errorText->setColor(warning);
    _errorText->setStartAlignedToView(true); // a service's message may be in another script
    errorRow->addWidget(_errorText, 1);
    errorRow->addWidget(new FlatTextButton(ui, configureText, configure, {}, errorBox), 0, Qt::AlignVCenter);
    column->addWidget(errorBox);

    // Preparing.
    _preparingRow = new QWidget(this);
    auto *preparing = new QHBoxLayout(_preparingRow);
    preparing->setContentsMargins(0, 0, 0, 0);
    preparing->setSpacing(8);
    auto *spinner = new ProgressSpinner(ui, _preparingRow);
    spinner->setFixedSize(14, 14);
    spinner->setStrokeWidth(2);
    preparing->addWidget(spinner);
    preparing->addWidget(new LineLabel(ui, {.role = TextRole::BodySmall, .size = 12.5, .tone = LineLabelStyle::Tone::Muted},
                                       l10n.t(QStringLiteral("preparingAudio")), _preparingRow),
                         1);
    column->addWidget(_preparingRow);

    // The waveform, the position and the controls run left to right in every language, as playback
    // controls do.
    auto *playback = new QWidget(this);
    // Children without a direction of their own take this one from their parent, so the whole
    // block needs it set only once.
    playback->setLayoutDirection(Qt::LeftToRight);
    auto *playbackColumn = new QVBoxLayout(playback);
    playbackColumn->setContentsMargins(0, 0, 0, 0);
    playbackColumn->setSpacing(14);
    _waveform = new Waveform(ui, playback);
    playbackColumn->addWidget(_waveform);

    // Position.
    auto *position = new QVBoxLayout();
    position->setSpacing(0);
    _slider = new TrackSlider(ui, playback);
    _slider->setObjectName(QStringLiteral("playerSlider"));
    // The slider works in fractions of the whole, the same scale as the controller's progress and
    // seekToFraction, so it needs no length in seconds.
    _slider->setRange(0, 1);
    connect(_slider, &TrackSlider::moved, this, [this](double value) { _services.state->readAloud().seekToFraction(value); });
    position->addWidget(_slider);
    auto *times = new QHBoxLayout();
    const LineLabelStyle timeStyle{.role = TextRole::LabelSmall, .size = 11.5, .weight = 600, .tone = LineLabelStyle::Tone::Muted};
    _elapsed = new LineLabel(ui, timeStyle, {}, playback);
    _total = new LineLabel(ui, timeStyle, {}, playback);
    // Each time takes half the row. In this left-to-right block the trailing side is the right,
    // which puts the total under the slider's end.
    _total->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    times->addWidget(_elapsed, 1);
    times->addWidget(_total, 1);
    position->addLayout(times);
    playbackColumn->addLayout(position);

    // Controls.
    ReadAloudController &reader = state.readAloud();
    auto *controls = new QHBoxLayout();
    controls->setSpacing(10);
    controls->addStretch();
    _back = new PlayerControl(ui, QStringLiteral("replay_10"), QStringLiteral("-10s"), playback);
    // The lambda looks the controller up through the state at each tap. A negative number of
    // seconds goes back.
    _back->setAction([this] { _services.state->readAloud().skip(-10); });
    _previous = new PlayerControl(ui, QStringLiteral("skip_previous"), {}, playback);
    // An empty previous or next action is passed on unchecked, since the control itself turns
    // disabled without a callback.
    _previous->setAction(_actions.previous);
    _play = new RoundPlayButton(ui, 64, [this] { _services.state->readAloud().toggle(); }, playback);
    _next = new PlayerControl(ui, QStringLiteral("skip_next"), {}, playback);
    _next->setAction(_actions.next);
    _forward = new PlayerControl(ui, QStringLiteral("forward_10"), QStringLiteral("+10s"), playback);
    _forward->setAction([this] { _services.state->readAloud().skip(10); });
    // The casts give the list one element type; the controls are of two different classes. The
    // order here is the order on screen.
    for (QWidget *control : {static_cast<QWidget *>(_back), static_cast<QWidget *>(_previous),
                             static_cast<QWidget *>(_play), static_cast<QWidget *>(_next),
                             static_cast<QWidget *>(_forward)}) {
        controls->addWidget(control, 0, Qt::AlignVCenter);
    }
    controls->addStretch();
    playbackColumn->addLayout(controls);
    column->addWidget(playback);

    // Speed.
    auto *speedRow = new QHBoxLayout();
    speedRow->setSpacing(8);
    auto *speedIcon = new Icon(ui, QStringLiteral("speed"), 18, this);
    speedIcon->setColor(ui->theme().colors().muted);
    speedRow->addWidget(speedIcon);
    speedRow->addWidget(new LineLabel(ui, {.role = TextRole::LabelMedium, .size = 13, .weight = 700, .tone = LineLabelStyle::Tone::Ink},
                                      l10n.t(QStringLiteral("speed")), this));
    speedRow->addSpacing(4);
    auto *chipBox = new QWidget(this);
    auto *chipWrap = new WrapLayout(chipBox, 6, 6);
    chipWrap->setContentsMargins(0, 0, 0, 0);
    // The chips are added in the order of `speeds`, and the refresh relies on that to pair chip i
    // with speed i.
    for (double speed : speeds) {
        // The speed is captured by value because the loop variable is gone by the time of a tap.
        // The tap does not select the chip; the refresh does that from the controller's speed.
        auto *chip = new ChoiceChip(ui, shortSpeedLabel(speed), [this, speed] { _services.state->setSpeechRate(speed); }, chipBox);
        _chips.append(chip);
        chipWrap->addWidget(chip);
    }
    speedRow->addWidget(chipBox, 1);
    column->addLayout(speedRow);

    // Footer.
    QString footer = l10n.t(QStringLiteral("ttsVoiceLabel")) + QStringLiteral(" · ") + readAloudVoiceLabel(state, l10n);
    // The dialect is named under the same condition as in readAloudBarLabel, but here it follows
    // the voice instead of preceding it.
    if (const std::optional<TtsDialect> dialect = state.currentTtsDialect(); dialect && !dialect->style.isEmpty()) {
        footer += QStringLiteral(" · ") + dialect->label;
    }
    auto *footerLine = new LineLabel(ui, {.role = TextRole::BodySmall, .size = 11.5, .tone = LineLabelStyle::Tone::Muted},
                                     footer, this);
    footerLine->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    column->addWidget(footerLine);

    // With the sheet as receiver, Qt ends the connection when the sheet is destroyed, so a later
    // change cannot reach a deleted widget.
    connect(&reader, &ReadAloudController::changed, this, &ReadAloudPlayerSheet::refresh);
    // The first call fills the sheet with the current state, as reading may have started long
    // before and no change may follow soon.
    refresh();
}

// Reads the text on show, not the controller's error, so it is empty while a new attempt is being
// prepared.
QString ReadAloudPlayerSheet::errorText() const { return _errorText->text(); }

// Reads the full state each time instead of tracking what changed, so it can be run at any moment
// once the widgets exist.
void ReadAloudPlayerSheet::refresh() {
    const ReadAloudController &reader = _services.state->readAloud();
    // An error kept from an earlier attempt stays hidden while a new one is prepared. The error is
    // read below only when this is true, so the optional is never dereferenced empty.
    const bool failed = reader.error() && !reader.preparing();
    _errorBox->setVisible(failed);
    _errorText->setText(failed ? *reader.error() : QString());
    _preparingRow->setVisible(reader.preparing());
    // NaN has to be replaced before the clamp, which would return it unchanged because its
    // comparisons all fail. A progress of 1.2 becomes 1.0.
    const double progress = std::clamp(std::isnan(reader.progress()) ? 0.0 : reader.progress(), 0.0, 1.0);
    _waveform->setState(progress, reader.playing());
    // During a drag the thumb belongs to the user; writing the playback position would pull it
    // away from the pointer. The first change after the drag sets it again.
    if (!_slider->dragging()) {
        _slider->setValue(progress);
    }
    _elapsed->setText(ReadAloudController::_format(reader.elapsedSeconds()));
    _total->setText(reader.formattedTotal());
    _play->setState(reader.playing(), reader.preparing());
    for (qsizetype i = 0; i < _chips.size(); ++i) {
        // The tolerance absorbs rounding and is far below the smallest gap between speeds, 0.25,
        // so at most one chip is selected. A speed of 1.75 selects none.
        _chips[i]->setSelected(std::abs(reader.speed() - speeds[i]) < 0.01);
    }
}

// The arguments are taken by value because this is a coroutine: references could dangle once it is
// suspended.
QCoro::Task<> showReadAloudPlayer(ScreenServices services, QPointer<QWidget> from, NewsArticle article,
                                  ReadAloudActions actions) {
    // `from` may have been destroyed already, in which case the QPointer is null. Without a widget
    // or a host the task ends at once and nothing opens.
    OverlayHost *host = from ? OverlayHost::of(from) : nullptr;
    if (!host) {
        co_return;
    }
    // Created only after the host is found, so the early return leaves no parentless widget
    // behind.
    auto *sheet = new ReadAloudPlayerSheet(std::move(services), std::move(article), std::move(actions));
    const OverlayHost::SheetOptions options{.owner = from, .maxHeightFraction = kSheetHeightFraction, .dragHandle = true};
    // The options live in the coroutine's frame and so stay valid during the wait.
    co_await host->showSheet(sheet, options);
}

} // namespace quorvane::ui
