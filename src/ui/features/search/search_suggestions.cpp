#include "ui/features/search/search_suggestions.h"

#include "core/state/app_state.h"
#include "core/theme/story_colors.h"
#include "ui/controls/flat_text_button.h"
#include "ui/controls/line_label.h"
#include "ui/features/search/hot_search_wrap.h"
#include "ui/features/search/search_chips.h"
#include "ui/icons/icon_painter.h"
#include "ui/layout/wrap_layout.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/section_card.h"
#include "ui/widgets/cards/trending_row.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

const LineLabelStyle kHeading{TextRole::TitleLarge, 16, 800, LineLabelStyle::Tone::Ink};
const LineLabelStyle kCaption{TextRole::LabelMedium, 11, 600, LineLabelStyle::Tone::Muted};

// The flame before the hot searches, filled with the brand's flame gradient.
class GradientFlame : public QWidget {
public:
    GradientFlame(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
        setFixedSize(20, 20);
        _context->follow(this);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const qreal ratio = devicePixelRatioF();
        QImage glyph(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        glyph.setDevicePixelRatio(ratio);
        glyph.fill(Qt::transparent);
        {
            QPainter mask(&glyph);
            mask.setRenderHint(QPainter::Antialiasing);
            IconPainter::paint(&mask, QRectF(rect()), u"local_fire_department", Qt::black);
            mask.setCompositionMode(QPainter::CompositionMode_SourceIn);
            QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
            gradient.setColorAt(0, QColor::fromRgba(brand::flameStart));
            gradient.setColorAt(1, QColor::fromRgba(brand::flameEnd));
            mask.fillRect(rect(), gradient);
        }
        QPainter painter(this);
        painter.drawImage(QPointF(0, 0), glyph);
    }

private:
    UiContext *_context;
};

// The hairline between two trending rows.
class RowDivider : public QWidget {
public:
    RowDivider(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
        setFixedHeight(1);
        _context->follow(this);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), _context->theme().divider().color);
    }

private:
    UiContext *_context;
};

QHBoxLayout *headingRow() {
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    return row;
}

} // namespace

SearchSuggestions::SearchSuggestions(const ScreenServices &services, Actions actions, QWidget *parent)
    : QWidget(parent), _services(services), _actions(std::move(actions)) {
    UiContext *ui = _services.ui;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(0);

    // Recent searches, only while there are any.
    _recentBlock = new QWidget(this);
    auto *recent = new QVBoxLayout(_recentBlock);
    recent->setContentsMargins(0, 0, 0, 22);
    recent->setSpacing(4);
    auto *recentHeading = headingRow();
    _recentTitle = new LineLabel(ui, kHeading, {}, _recentBlock);
    recentHeading->addWidget(_recentTitle, 1);
    _clear = new FlatTextButton(ui, {}, [this] {
        if (_actions.clearAll) {
            _actions.clearAll();
        }
    });
    _clear->setObjectName(QStringLiteral("clearRecent"));
    recentHeading->addWidget(_clear);
    recent->addLayout(recentHeading);
    auto *chips = new QWidget(_recentBlock);
    _recentWrap = new WrapLayout(chips, 8, 8);
    recent->addWidget(chips);
    _recentBlock->hide();
    column->addWidget(_recentBlock);

    // Hot search terms.
    auto *hotHeading = headingRow();
    hotHeading->addWidget(new GradientFlame(ui, this));
    _hotTitle = new LineLabel(ui, kHeading, {}, this);
    hotHeading->addWidget(_hotTitle, 1);
    column->addLayout(hotHeading);
    column->addSpacing(10);
    _hot = new HotSearchWrap(ui, [this](const QString &term) {
        if (_actions.pick) {
            _actions.pick(term);
        }
    }, this);
    column->addWidget(_hot);
    column->addSpacing(24);

    // Trending stories.
    auto *trendingHeading = headingRow();
    _trendingTitle = new LineLabel(ui, kHeading, {}, this);
    trendingHeading->addWidget(_trendingTitle, 1);
    _latest = new LineLabel(ui, kCaption, {}, this);
    trendingHeading->addWidget(_latest);
    column->addLayout(trendingHeading);
    column->addSpacing(8);
    auto *rows = new QWidget;
    _trendingColumn = new QVBoxLayout(rows);
    _trendingColumn->setContentsMargins(0, 0, 0, 0);
    _trendingColumn->setSpacing(0);
    _trendingCard = new SectionCard(ui, rows, QMargins(14, 4, 14, 4), this);
    column->addWidget(_trendingCard);
}

void SearchSuggestions::retranslate() {
    const L10n l10n = _services.state->l10n();
    _recentTitle->setText(l10n.t(QStringLiteral("recentSearches")));
    _clear->setLabel(l10n.t(QStringLiteral("clear")));
    _hotTitle->setText(l10n.t(QStringLiteral("hotSearches")));
    _trendingTitle->setText(l10n.t(QStringLiteral("trending")));
    _latest->setText(l10n.t(QStringLiteral("latest")));
}

void SearchSuggestions::refresh() {
    const AppState &state = *_services.state;
    const bool languageChanged = _language != state.language();
    _language = state.language();
    if (languageChanged) {
        retranslate();
    }
    showRecent(state.recentSearches());
    _hot->setTerms(state.hotSearches());
    const QList<NewsArticle> trending = state.trending();
    QStringList ids;
    for (const NewsArticle &story : trending) {
        ids.append(story.id());
    }
    if (ids != _trendingShown || languageChanged) {
        _trendingShown = ids;
        showTrending(trending);
    }
}

QList<RecentSearchChip *> SearchSuggestions::recentChips() const {
    QList<RecentSearchChip *> result;
    for (int index = 0; index < _recentWrap->count(); ++index) {
        if (auto *chip = qobject_cast<RecentSearchChip *>(_recentWrap->itemAt(index)->widget())) {
            result.append(chip);
        }
    }
    return result;
}

void SearchSuggestions::showRecent(const QStringList &terms) {
    if (terms == _recentShown && _recentWrap->count() == terms.size()) {
        return;
    }
    _recentShown = terms;
    _recentWrap->clear();
    for (const QString &term : terms) {
        _recentWrap->addWidget(new RecentSearchChip(
            _services.ui, term,
            [this, term] {
                if (_actions.pick) {
                    _actions.pick(term);
                }
            },
            [this, term] {
                if (_actions.remove) {
                    _actions.remove(term);
                }
            }));
    }
    _recentBlock->setVisible(!terms.isEmpty());
}

void SearchSuggestions::showTrending(const QList<NewsArticle> &stories) {
    // Rows and dividers go together; deleted later, as a tap on a row may be what led here.
    while (QLayoutItem *item = _trendingColumn->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    _trendingRows.clear();
    const ScreenServices services = _services;
    for (int index = 0; index < stories.size(); ++index) {
        if (index > 0) {
            _trendingColumn->addWidget(new RowDivider(_services.ui, nullptr));
        }
        const NewsArticle story = stories[index];
        auto *row = new TrendingRow(_services, index, story, [services, story] {
            if (services.openStory) {
                services.openStory(story);
            }
        });
        _trendingColumn->addWidget(row);
        _trendingRows.append(row);
    }
    _trendingCard->setVisible(!stories.isEmpty());
}

} // namespace quorvane::ui
