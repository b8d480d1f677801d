/*
 * Lays out a radio card and keeps its texts, icons and visible controls in step with the app
 * state. Taps go to the radio controller or its music; the card changes nothing itself and waits
 * for a change signal, which runs one refresh that reads everything anew. Resizing takes a
 * separate path: crossing the width limit only moves the control row within the grid. The
 * constructor must create all the widgets before the first placement and refresh, since both use
 * them without null checks.
 */
#include "ui/features/radio/online_radio_bar.h"

#include "core/async/detach.h"
#include "core/l10n/l10n.h"
#include "core/state/app_state.h"
#include "core/theme/radio_colors.h"
#include "ui/features/radio/radio_controls.h"
#include "ui/painting/paint_helpers.h"
#include "ui/text/themed_text.h"
#include "ui/ui_context.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr int kNarrowBelow = 520;
constexpr qreal kRadius = 22;
constexpr qreal kControl = 34;
constexpr qreal kPlayControl = 44;

QColor ink() { return QColor::fromRgba(radio_colors::ink); }

} // namespace

// Chinese has its own wording; every other interface language gets the English line.
QString OnlineRadioBar::modeText(bool musicOn, AppLanguage language) {
    if (language == AppLanguage::Chinese) {
        return musicOn ? QStringLiteral("AI 编排 · 轻音乐 · 人声优先") : QStringLiteral("AI 编排 · 音乐关闭");
    }
    return musicOn ? QStringLiteral("AI ranked · soft score · voice first") : QStringLiteral("AI ranked · music off");
}

OnlineRadioBar::OnlineRadioBar(ScreenServices services, QWidget *parent) : QWidget(parent), _services(std::move(services)) {
    setObjectName(QStringLiteral("onlineRadioBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The parameter has been moved from by now, so the body reads the services through the member.
    UiContext *ui = _services.ui;
    ui->follow(this);
    AppState *state = _services.state;
    OnlineRadioController *radio = &state->radio();

    _grid = new QGridLayout(this);
    _grid->setContentsMargins(16, 14, 16, 14);
    _grid->setHorizontalSpacing(12);
    _grid->setVerticalSpacing(8);

    _symbol = new RadioBadge(ui, RadioBadge::Kind::Symbol, this);

    _text = new QWidget(this);
    auto *textColumn = new QVBoxLayout(_text);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(3);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(7);
    titleRow->addWidget(new RadioBadge(ui, RadioBadge::Kind::AiTag, _text), 0, Qt::AlignVCenter);
    // The colour callback ignores the theme's colours because the card's gradient does not depend
    // on the theme either.
    _title = new ThemedText(ui, {.size = 15, .weight = 800, .color = [](const AppColors &) { return ink(); }, .maxLines = 1}, {},
                            _text);
    _title->setObjectName(QStringLiteral("radioTitle"));
    titleRow->addWidget(_title, 1, Qt::AlignVCenter);
    textColumn->addLayout(titleRow);
    _status = new ThemedText(
        ui, {.size = 12, .weight = 500, .color = [](const AppColors &) { return withOpacity(ink(), 0.82); }, .maxLines = 1}, {},
        _text);
    _status->setObjectName(QStringLiteral("radioStatus"));
    textColumn->addWidget(_status);

    _controlRow = new QWidget(this);
    auto *row = new QHBoxLayout(_controlRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // Each call appends its button to the row, so the order of the calls below is the order on
    // screen. The icon starts empty and is filled in by refresh.
    auto control = [&](const char *name, qreal size, std::function<void()> onTap) {
        auto *button = new RadioControl(ui, QString(), size, std::move(onTap), _controlRow);
        button->setObjectName(QString::fromLatin1(name));
        row->addWidget(button, 0, Qt::AlignVCenter);
        return button;
    };
    // The handlers capture the radio controller as a raw pointer, so it must outlive this card.
    // Operations that run asynchronously go through detach with a description, while previous,
    // next and stop are plain calls.
    _retry = control("radioRetry", kControl, [radio] { detach(radio->retry(), QStringLiteral("Retrying the radio")); });
    _music = control("radioMusic", kControl, [radio] {
        // The current setting is read at the moment of the tap, so the button always switches to
        // the opposite of what is in force then.
        detach(radio->music().setEnabled(!radio->music().enabled()), QStringLiteral("Switching the radio's music"));
    });
    _previous = control("radioPrevious", kControl, [radio] { radio->previous(); });
    _playPause = control("radioPlayPause", kPlayControl, [radio] { detach(radio->toggle(), QStringLiteral("Pausing or resuming the radio")); });
    _next = control("radioNext", kControl, [radio] { radio->next(); });
    _stop = control("radioStop", kControl, [radio] { radio->stop(); });
    _start = new RadioStartButton(ui, [radio] { detach(radio->start(), QStringLiteral("Starting the radio")); }, _controlRow);
    _start->setObjectName(QStringLiteral("radioStart"));
    row->addWidget(_start, 0, Qt::AlignVCenter);

    // Starts with the wide arrangement, as _narrow is false; the first resize event corrects it if
    // the card is narrower.
    placeControls();
    // The radio's state, the speech playback and the interface context signal separately, and the
    // card shows something from each, so all three lead to the same full refresh.
    connect(state, &AppState::changed, this, &OnlineRadioBar::refresh);
    connect(&state->readAloud(), &ReadAloudController::changed, this, &OnlineRadioBar::refresh);
    connect(ui, &UiContext::changed, this, &OnlineRadioBar::refresh);
    // The signals report only later changes, so the initial content has to be filled in here.
    refresh();
}

QList<RadioControl *> OnlineRadioBar::controls() const { return {_retry, _music, _previous, _playPause, _next, _stop}; }

QString OnlineRadioBar::title() const { return _title->text(); }

QString OnlineRadioBar::status() const { return _status->text(); }

void OnlineRadioBar::refresh() {
    AppState *state = _services.state;
    const OnlineRadioController &radio = state->radio();
    const ReadAloudController &reader = state->readAloud();
    const AppLanguage language = state->language();
    const L10n l10n = state->l10n();
    const bool musicOn = radio.music().enabled();
    const bool active = radio.active();
    const std::optional<NewsArticle> current = radio.current();

    // Falls back to the radio's name both when the radio is off and when it is active without a
    // current story.
    _title->setText(active && current ? current->textFor(language).title() : l10n.t(QStringLiteral("radioTitle")));

    const QString dot = QStringLiteral(" · ");
    QString status;
    // A speech error takes the status line ahead of position and mode, whether or not the radio is
    // active.
    if (reader.error()) {
        status = l10n.t(QStringLiteral("radioError")) + dot + l10n.t(QStringLiteral("radioRetry"));
    } else if (active) {
        // The index counts from zero, so index 2 of 10 stories reads "3/10", followed by playing
        // or paused and the music mode.
        status = QStringLiteral("%1/%2").arg(radio.index() + 1).arg(radio.length()) + dot +
                 l10n.t(reader.playing() ? QStringLiteral("radioPlaying") : QStringLiteral("radioPaused")) + dot +
                 modeText(musicOn, language);
    } else {
        status = l10n.t(QStringLiteral("radioSubtitle")) + dot + modeText(musicOn, language);
    }
    _status->setText(status);

    _retry->setToolTip(l10n.t(QStringLiteral("radioRetry")));
    _retry->setIcon(QStringLiteral("refresh"));
    _music->setIcon(musicOn ? QStringLiteral("headphones") : QStringLiteral("volume_off"));
    _music->setToolTip(language == AppLanguage::Chinese ? QStringLiteral("音乐") : QStringLiteral("Music"));
    _previous->setIcon(QStringLiteral("skip_previous"));
    _previous->setToolTip(l10n.t(QStringLiteral("radioPrevious")));
    _playPause->setIcon(reader.playing() ? QStringLiteral("pause_circle_filled") : QStringLiteral("play_circle_filled"));
    _playPause->setToolTip(l10n.t(reader.playing() ? QStringLiteral("radioPause") : QStringLiteral("radioPlay")));
    _next->setIcon(QStringLiteral("skip_next"));
    _next->setToolTip(l10n.t(QStringLiteral("radioNext")));
    _stop->setIcon(QStringLiteral("close"));
    _stop->setToolTip(l10n.t(QStringLiteral("radioStop")));
    // Runs after all the tooltips are set, since each accessible name is copied from its button's
    // tooltip.
    for (RadioControl *button : {_retry, _music, _previous, _playPause, _next, _stop}) {
        button->setAccessibleName(button->toolTip());
    }
    _start->setLabel(l10n.t(QStringLiteral("radioStart")));

    // A control that goes away while it has the focus hands it to the one that takes its place; left to
    // Qt, the focus would move on down the page and the home screen would scroll after it.
    QWidget *focused = QApplication::focusWidget();
    // Has to be read before any visibility changes, because hiding the focused widget makes Qt
    // move the focus.
    const bool hadFocus = focused && _controlRow->isAncestorOf(focused);
    // Shows a widget at once but only records that one should be hidden. The control that is to
    // receive the focus is thus already shown while the one losing it is not yet hidden.
    const auto shown = [&](QWidget *widget, bool visible) {
        if (visible) {
            widget->setVisible(true);
        }
        return std::pair{widget, visible};
    };
    const std::pair<QWidget *, bool> states[] = {
        shown(_retry, active && reader.error().has_value()), shown(_music, active), shown(_previous, active),
        shown(_playPause, active), shown(_next, active), shown(_stop, active), shown(_start, !active)};
    if (hadFocus && isVisible()) {
        // Play/pause takes over while the radio is active, the start button otherwise. After a tap
        // on a focused start button, for example, play/pause appears, receives the focus, and only
        // then does the start button go. The cast gives both branches a common pointer type.
        QWidget *heir = active ? static_cast<QWidget *>(_playPause) : _start;
        for (const auto &[widget, visible] : states) {
            if (widget == focused && !visible) {
                heir->setFocus(Qt::OtherFocusReason);
            }
        }
    }
    // Hiding comes last, when the focus has already left the widgets concerned.
    for (const auto &[widget, visible] : states) {
        if (!visible) {
            widget->setVisible(false);
        }
    }
}

// Takes the three parts out of the grid before adding them again, so none is listed in two cells
// after a switch. Removing them leaves them children of the card, and on the first call, when the
// grid is still empty, it has no effect.
void OnlineRadioBar::placeControls() {
    _grid->removeWidget(_symbol);
    _grid->removeWidget(_text);
    _grid->removeWidget(_controlRow);
    _grid->addWidget(_symbol, 0, 0, Qt::AlignVCenter);
    _grid->addWidget(_text, 0, 1);
    _grid->setColumnStretch(1, 1);
    if (_narrow) {
        // The narrow form gives the controls a second row across both columns, aligned to the
        // trailing edge; the wide form puts them in a third column beside the text.
        _grid->addWidget(_controlRow, 1, 0, 1, 2, Qt::AlignTrailing | Qt::AlignVCenter);
    } else {
        _grid->addWidget(_controlRow, 0, 2, Qt::AlignVCenter);
    }
}

void OnlineRadioBar::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    const bool narrow = width() < kNarrowBelow;
    // Rearranges only when the limit is crossed: going from 520 to 519 px moves the controls down,
    // while 519 to 400 changes nothing. This also keeps a resize caused by the new layout from
    // placing them again.
    if (narrow != _narrow) {
        _narrow = narrow;
        placeControls();
    }
}

// The width is a fixed preference, while the height comes from the grid and so grows when the
// controls take their own row.
QSize OnlineRadioBar::sizeHint() const { return {640, QWidget::sizeHint().height()}; }

void OnlineRadioBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Deep blue on the left to bright blue on the right, whatever the writing direction.
    QLinearGradient gradient(QPointF(0, 0), QPointF(width(), 0));
    gradient.setColorAt(0, QColor::fromRgba(radio_colors::gradientStart));
    gradient.setColorAt(1, QColor::fromRgba(radio_colors::gradientEnd));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

} // namespace quorvane::ui
