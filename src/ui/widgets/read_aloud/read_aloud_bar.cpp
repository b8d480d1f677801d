#include "ui/widgets/read_aloud/read_aloud_bar.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "core/state/read_aloud_controller.h"
#include "core/theme/speech_colors.h"
#include "core/theme/story_colors.h"
#include "ui/controls/line_label.h"
#include "ui/controls/progress_spinner.h"
#include "ui/icons/icon.h"
#include "ui/images/news_image.h"
#include "ui/painting/paint_helpers.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/soft_icon_button.h"
#include "ui/widgets/read_aloud/read_aloud_controls.h"
#include "ui/widgets/read_aloud/read_aloud_format.h"
#include "ui/widgets/read_aloud/read_aloud_player_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr int kThumbnail = 44;
constexpr int kPlayButton = 42;
constexpr int kProgressHeight = 3;

} // namespace

// The status line's text: one line cut with an ellipsis, muted, or in the warning colour.
class StatusText : public QWidget {
public:
    explicit StatusText(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(16);
        context->follow(this);
    }
    void setText(const QString &text, bool warning) {
        _text = text;
        _warning = warning;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setFont(pixelFont(*_context, 12, 500));
        painter.setPen(_warning ? QColor::fromRgba(brand::notice) : _context->theme().colors().muted);
        const QString shown = painter.fontMetrics().elidedText(_text, Qt::ElideRight, width());
        painter.drawText(QRectF(rect()), startAlignment(this) | Qt::AlignVCenter, shown);
    }

private:
    UiContext *_context;
    QString _text;
    bool _warning = false;
};

// The status line: a small mark (spinner, error, equaliser or headphones) and one line of text, in the
// warning colour after a failure.
class StatusLine : public QWidget {
public:
    StatusLine(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(5);
        _spinner = new ProgressSpinner(context, this);
        _spinner->setFixedSize(12, 12);
        _spinner->setStrokeWidth(2);
        row->addWidget(_spinner);
        _mark = new Icon(context, QStringLiteral("headphones"), 14, this);
        row->addWidget(_mark);
        _text = new StatusText(context, this);
        row->addWidget(_text, 1);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setStatus(const ReadAloudStatus &status) {
        _status = status;
        _spinner->setVisible(status.mark == ReadAloudStatus::Mark::Spinner);
        _mark->setVisible(status.mark != ReadAloudStatus::Mark::Spinner);
        switch (status.mark) {
        case ReadAloudStatus::Mark::Error: _mark->setName(QStringLiteral("error_outline")); break;
        case ReadAloudStatus::Mark::Equalizer: _mark->setName(QStringLiteral("graphic_eq")); break;
        default: _mark->setName(QStringLiteral("headphones")); break;
        }
        _mark->setColor(status.warning ? QColor::fromRgba(brand::notice) : _context->theme().colors().accent);
        _text->setText(status.text, status.warning);
    }
    const ReadAloudStatus &status() const { return _status; }

private:
    UiContext *_context;
    ProgressSpinner *_spinner;
    Icon *_mark;
    StatusText *_text;
    ReadAloudStatus _status;
};

// The bar's bottom edge: a 3-pixel line filled in the accent colour up to the progress, from the left in
// every language, as playback progress runs.
class ThinProgress : public QWidget {
public:
    ThinProgress(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
        setFixedHeight(kProgressHeight);
        setLayoutDirection(Qt::LeftToRight);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setValue(double value) {
        value = std::clamp(std::isnan(value) ? 0.0 : value, 0.0, 1.0);
        if (value != _value) {
            _value = value;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        const QColor accent = _context->theme().colors().accent;
        painter.fillRect(rect(), withOpacity(accent, 0.14));
        const QRectF filled = visualRect(this, QRectF(0, 0, width() * _value, height()));
        painter.fillRect(filled, accent);
    }

private:
    UiContext *_context;
    double _value = 0;
};

ReadAloudBar::ReadAloudBar(ScreenServices services, NewsArticle article, ReadAloudActions actions, QWidget *parent)
    : TapTarget(services.ui, parent), _services(std::move(services)), _article(std::move(article)),
      _actions(std::move(actions)) {
    setObjectName(QStringLiteral("readAloudBar"));
    UiContext *ui = _services.ui;
    setOnTap([this] { openPlayer(); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout();
    row->setContentsMargins(14, 9, 12, 9);
    row->setSpacing(10);
    column->addLayout(row);

    _thumbnail = new NewsImage(ui, _services.images, this);
    _thumbnail->setFixedSize(kThumbnail, kThumbnail);
    _thumbnail->setFit(ImageFit::Cover);
    _thumbnail->setCornerRadii(CornerRadii::all(10));
    _thumbnail->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(_thumbnail);

    auto *texts = new QVBoxLayout();
    texts->setSpacing(3);
    texts->addStretch();
    _title = new LineLabel(ui, {.role = TextRole::TitleSmall, .size = 14, .weight = 700, .tone = LineLabelStyle::Tone::Ink},
                           {}, this);
    _title->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(_title);
    _status = new StatusLine(ui, this);
    texts->addWidget(_status);
    texts->addStretch();
    row->addLayout(texts, 1);

    _settings = new SoftIconButton(ui, QStringLiteral("tune"), [this] {
        if (_actions.configure) {
            _actions.configure();
        }
    }, 34);
    _settings->setObjectName(QStringLiteral("readAloudConfigure"));
    row->addWidget(_settings);
    _speed = new SpeedPill(ui, [this] {
        _services.state->setSpeechRate(nextPillSpeed(_services.state->readAloud().speed()));
    }, this);
    row->addWidget(_speed);
    _play = new RoundPlayButton(ui, kPlayButton, [this] { _services.state->readAloud().toggle(); }, this);
    row->addWidget(_play);

    _progress = new ThinProgress(ui, this);
    column->addWidget(_progress);

    connect(_services.state, &AppState::changed, this, &ReadAloudBar::refresh);
    connect(&_services.state->readAloud(), &ReadAloudController::changed, this, &ReadAloudBar::refresh);
    connect(ui, &UiContext::changed, this, &ReadAloudBar::refresh);
    refresh();
}

void ReadAloudBar::setActions(ReadAloudActions actions) { _actions = std::move(actions); }

QString ReadAloudBar::statusText() const { return _status->status().text; }

bool ReadAloudBar::statusIsWarning() const { return _status->status().warning; }

void ReadAloudBar::refresh() {
    const AppState &state = *_services.state;
    const ReadAloudController &reader = _services.state->readAloud();
    const L10n l10n = state.l10n();
    _thumbnail->setSource(_article.imageAsset(), _article.imageUrl());
    const QString title = _article.textFor(state.language()).title();
    _title->setText(title);
    _thumbnail->setSemanticLabel(title);
    _status->setStatus(readAloudStatus(reader.preparing(), reader.error(), reader.playing(),
                                       readAloudBarLabel(state, l10n), reader.formattedElapsed(), l10n));
    _settings->setVisible(reader.error().has_value());
    _settings->setToolTip(l10n.t(QStringLiteral("configureTts")));
    _speed->setSpeed(reader.speed());
    _play->setState(reader.playing(), reader.preparing());
    const bool ours = reader.article() && reader.article()->id() == _article.id();
    _progress->setValue(ours ? reader.progress() : 0.0);
    if (!ours) {
        bindLater();
    }
    update();
}

void ReadAloudBar::showEvent(QShowEvent *event) {
    TapTarget::showEvent(event);
    refresh();
}

void ReadAloudBar::bindLater() {
    if (_bindPending || !isVisible()) {
        return;
    }
    _bindPending = true;
    QTimer::singleShot(0, this, &ReadAloudBar::bind);
}

void ReadAloudBar::bind() {
    _bindPending = false;
    ReadAloudController &reader = _services.state->readAloud();
    if (!isVisible() || (reader.article() && reader.article()->id() == _article.id())) {
        return;
    }
    reader.load(_article, _services.state->language(), false);
}

void ReadAloudBar::openPlayer() {
    detach(showReadAloudPlayer(_services, QPointer<QWidget>(this), _article, _actions),
           QStringLiteral("showing the read-aloud player"));
}

QPainterPath ReadAloudBar::tapShape() const {
    QPainterPath path;
    path.addRect(rect());
    return path;
}

void ReadAloudBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const auto &colors = _services.ui->theme().colors();
    painter.fillRect(rect(), colors.surface);
    painter.fillRect(QRect(0, 0, width(), 1), colors.line);
    paintInk(&painter, withOpacity(colors.accent, 0.06));
}

} // namespace quorvane::ui
