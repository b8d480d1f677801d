#include "ui/features/shell/right_rail.h"

#include "core/state/app_state.h"
#include "core/theme/shell_colors.h"
#include "ui/features/shell/newsletter_card.h"
#include "ui/features/shell/section_screens.h"
#include "ui/icons/icon.h"
#include "ui/icons/icon_painter.h"
#include "ui/painting/paint_helpers.h"
#include "ui/text/themed_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/section_card.h"
#include "ui/widgets/cards/trending_row.h"
#include "ui/widgets/fit_scroll_area.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr int kGap = 18;

// The heading row: a flame in the brand gradient, "trending" and, at the far end, a quiet "latest".
class RailHeading : public QWidget {
public:
    explicit RailHeading(UiContext *context, QWidget *parent = nullptr) : QWidget(parent), _context(context) {
        setFixedHeight(34);
        _context->follow(this);
    }
    void setTexts(const QString &title, const QString &latest) {
        _title = title;
        _latest = latest;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        WidgetPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors &colors = _context->theme().colors();
        const qreal icon = 22;
        {
            QImage mask(QSize(44, 44), QImage::Format_ARGB32_Premultiplied);
            mask.fill(Qt::transparent);
            QPainter maskPainter(&mask);
            IconPainter::paint(&maskPainter, QRectF(0, 0, 44, 44), u"local_fire_department", Qt::black);
            maskPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            QLinearGradient shade(QPointF(0, 0), QPointF(44, 44));
            shade.setColorAt(0, QColor::fromRgba(brand::accent));
            shade.setColorAt(1, QColor::fromRgba(shell_colors::brandGradientEnd));
            maskPainter.fillRect(mask.rect(), shade);
            maskPainter.end();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(visualRect(this, QRectF(0, (height() - icon) / 2, icon, icon)), mask);
        }
        const QFont latestFont = pixelFont(*_context, 11, 600);
        const qreal latestWidth = QFontMetricsF(latestFont).horizontalAdvance(_latest);
        painter.setFont(latestFont);
        painter.setPen(colors.muted);
        painter.drawText(visualRect(this, QRectF(width() - latestWidth, 0, latestWidth, height())), Qt::AlignCenter, _latest);
        const QFont titleFont = pixelFont(*_context, 17, 800);
        const qreal titleLeft = icon + 8;
        const qreal titleWidth = std::max<qreal>(0, width() - latestWidth - 8 - titleLeft);
        painter.setFont(titleFont);
        painter.setPen(colors.ink);
        painter.drawText(visualRect(this, QRectF(titleLeft, 0, titleWidth, height())),
                         startAlignment(this),
                         QFontMetricsF(titleFont).elidedText(_title, Qt::ElideRight, titleWidth));
    }

private:
    UiContext *_context;
    QString _title;
    QString _latest;
};

// A hairline between two rows of the card.
class RowDivider : public QWidget {
public:
    explicit RowDivider(UiContext *context, QWidget *parent = nullptr) : QWidget(parent), _context(context) {
        setFixedHeight(1);
        _context->follow(this);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), _context->theme().colors().line); }

private:
    UiContext *_context;
};

} // namespace

RightRail::RightRail(ScreenServices services, QWidget *parent) : QWidget(parent), _services(std::move(services)) {
    setObjectName(QStringLiteral("rightRail"));
    setFixedWidth(kWidth);
    _services.ui->follow(this);
    UiContext *ui = _services.ui;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new FitScrollArea(Qt::Vertical, this);
    auto *content = new QWidget;
    _column = new QVBoxLayout(content);
    _column->setSpacing(0);

    _heading = new RailHeading(ui, content);
    _column->addWidget(_heading);
    _column->addSpacing(10);

    auto *rows = new QWidget;
    _rows = new QVBoxLayout(rows);
    _rows->setContentsMargins(0, 0, 0, 0);
    _rows->setSpacing(0);
    _card = new SectionCard(ui, rows, QMargins(10, 4, 10, 4), content);
    _card->setObjectName(QStringLiteral("trendingCard"));
    _column->addWidget(_card);

    _column->addSpacing(kGap);
    _column->addSpacing(kGap); // the advertisement goes between these two gaps
    _newsletter = new NewsletterCard(ui, content);
    _column->addWidget(_newsletter);
    _column->addSpacing(kGap);

    auto *summary = new QHBoxLayout;
    summary->setSpacing(6);
    auto *sparkle = new Icon(ui, QStringLiteral("auto_awesome"), 14, content);
    sparkle->setColor(ui->theme().colors().accent);
    summary->addWidget(sparkle, 0, Qt::AlignVCenter);
    _summary = new ThemedText(ui, {.size = 11, .weight = 500, .color = [](const AppColors &c) { return c.muted; }, .maxLines = 1},
                              {}, content);
    summary->addWidget(_summary, 1);
    _column->addLayout(summary);
    _column->addStretch(1);

    scroll->setContent(content);
    outer->addWidget(scroll);
    placeMargins();

    connect(_services.state, &AppState::changed, this, &RightRail::refresh);
    refresh();
}

void RightRail::placeMargins() {
    // 8 px towards the content area (the start side), 20 px elsewhere.
    if (layoutDirection() == Qt::RightToLeft) {
        _column->setContentsMargins(20, 20, 8, 20);
    } else {
        _column->setContentsMargins(8, 20, 20, 20);
    }
}

void RightRail::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        placeMargins();
    }
    QWidget::changeEvent(event);
}

void RightRail::refresh() {
    AppState *state = _services.state;
    const L10n l10n = state->l10n();
    const AppLanguage language = state->language();
    static_cast<RailHeading *>(_heading)->setTexts(l10n.t(QStringLiteral("trending")), l10n.t(QStringLiteral("latest")));

    const QList<NewsArticle> trending = state->repository().trending(language);
    QStringList ids;
    for (const NewsArticle &story : trending) {
        ids.append(story.id());
    }
    if (ids != _trendingIds || language != _rowsLanguage) {
        // Rows go later: a row's own tap may have led here.
        while (QLayoutItem *item = _rows->takeAt(0)) {
            if (QWidget *widget = item->widget()) {
                widget->hide();
                widget->deleteLater();
            }
            delete item;
        }
        for (qsizetype i = 0; i < trending.size(); ++i) {
            if (i > 0) {
                _rows->addWidget(new RowDivider(_services.ui));
            }
            const NewsArticle story = trending[i];
            const auto openStory = _services.openStory;
            auto *row = new TrendingRow(_services, int(i), story, [openStory, story] {
                if (openStory) {
                    openStory(story);
                }
            });
            row->setObjectName(QStringLiteral("trending-") + story.id());
            _rows->addWidget(row);
        }
        _trendingIds = ids;
        _rowsLanguage = language;
    }
    _card->setVisible(!trending.isEmpty());

    const AdCreative creative = state->repository().adFor(0, language.code());
    if (!_ad || creative.id != _adId) {
        const int at = _column->indexOf(_card) + 2;
        if (_ad) {
            _column->removeWidget(_ad);
            _ad->hide();
            _ad->deleteLater();
        }
        _ad = makeRailAd(_services, creative);
        _column->insertWidget(at, _ad);
        _adId = creative.id;
    }

    _newsletter->setTexts(l10n.t(QStringLiteral("newsletterTitle")), l10n.t(QStringLiteral("newsletterBody")),
                          l10n.t(QStringLiteral("emailHint")), l10n.t(QStringLiteral("subscribe")));
    _summary->setText(QString::number(state->totalStories()) + QLatin1Char(' ') + l10n.t(QStringLiteral("storyCount")) +
                      QStringLiteral(" · ") + language.nativeName());
}

void RightRail::paintEvent(QPaintEvent *) {
    WidgetPainter painter(this);
    const AppColors &colors = _services.ui->theme().colors();
    painter.fillRect(rect(), colors.pageBackground);
    const int edge = layoutDirection() == Qt::RightToLeft ? width() - 1 : 0;
    painter.fillRect(QRect(edge, 0, 1, height()), colors.line);
}

} // namespace quorvane::ui
