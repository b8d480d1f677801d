#include "ui/features/search/search_results.h"

#include "core/state/app_state.h"
#include "ui/controls/line_label.h"
#include "ui/features/search/hot_search_wrap.h"
#include "ui/icons/icon_painter.h"
#include "ui/lists/lazy_column.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/empty_state.h"
#include "ui/widgets/cards/story_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr int kThumbMobile = 104;
constexpr int kThumbWide = 132;

// The small grey chevron at the end of a result row.
class Chevron : public QWidget {
public:
    Chevron(UiContext *context, QWidget *parent = nullptr) : QWidget(parent), _context(context) {
        setFixedSize(18, 18);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        _context->follow(this);
    }
    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        IconPainter::paint(&painter, QRectF(rect()), u"chevron_right", _context->theme().colors().muted,
                           layoutDirection() == Qt::RightToLeft);
    }

private:
    UiContext *_context;
};

StoryRowLook rowLook(bool mobile, const QString &query) {
    StoryRowLook look;
    look.thumbWidth = mobile ? kThumbMobile : kThumbWide;
    look.showCategory = true;
    look.highlight = query;
    return look;
}

} // namespace

SearchResults::SearchResults(const ScreenServices &services, std::function<void(const QString &)> pickHot,
                             QWidget *parent)
    : QWidget(parent), _services(services) {
    UiContext *ui = _services.ui;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 18, 0, 0);
    column->setSpacing(0);

    auto *heading = new QHBoxLayout;
    heading->setSpacing(12);
    _title = new LineLabel(ui, {TextRole::TitleLarge, 17, 800, LineLabelStyle::Tone::Ink}, {}, this);
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    heading->addWidget(_title, 1);
    _count = new LineLabel(ui, {TextRole::LabelMedium, 11, 600, LineLabelStyle::Tone::Muted}, {}, this);
    heading->addWidget(_count, 0);
    column->addLayout(heading);
    column->addSpacing(8);

    _emptyBlock = new QWidget(this);
    _emptyColumn = new QVBoxLayout(_emptyBlock);
    _emptyColumn->setContentsMargins(0, 0, 0, 0);
    _emptyColumn->setSpacing(0);
    _hot = new HotSearchWrap(ui, std::move(pickHot), _emptyBlock);
    auto *hotBox = new QVBoxLayout;
    hotBox->setContentsMargins(20, 0, 20, 24);
    hotBox->addWidget(_hot);
    _emptyColumn->addLayout(hotBox);
    _emptyBlock->hide();
    column->addWidget(_emptyBlock);

    _list = new LazyColumn(this);
    _list->setSpacing(1);
    const auto paintDividers = [this] { _list->setDividerColor(_services.ui->theme().divider().color); };
    paintDividers();
    connect(ui, &UiContext::changed, _list, paintDividers);
    connect(ui, &UiContext::changed, _list, &LazyColumn::remeasure);
    column->addWidget(_list);
    _list->hide();
}

SearchResults::~SearchResults() = default;

int SearchResults::rowHeight(const NewsArticle &story, int width) const {
    _measure->setStory(story);
    return _measure->heightForWidth(width);
}

void SearchResults::showResults(const QString &query, const QList<NewsArticle> &results, const QStringList &hotSearches,
                                bool mobile) {
    const AppState &state = *_services.state;
    const L10n l10n = state.l10n();
    _title->setText(l10n.t(QStringLiteral("searchResultsFor"), {{QStringLiteral("q"), query}}));
    _count->setText(QString::number(results.size()) + u' ' + l10n.t(QStringLiteral("results")));

    QStringList ids;
    for (const NewsArticle &story : results) {
        ids.append(story.id());
    }
    const bool languageChanged = _language != state.language();
    if (query == _query && ids == _shownIds && mobile == _mobile && !languageChanged) {
        if (results.isEmpty()) {
            _hot->setTerms(hotSearches);
        }
        return;
    }
    _query = query;
    _results = results;
    _shownIds = ids;
    _mobile = mobile;
    _language = state.language();

    if (results.isEmpty()) {
        _list->setItems(0, {}, {});
        _list->hide();
        if (!_empty || languageChanged) {
            if (_empty) {
                _empty->hide();
                _empty->deleteLater();
            }
            _empty = new EmptyState(_services.ui, QStringLiteral("search_off"), l10n.t(QStringLiteral("noResults")),
                                    l10n.t(QStringLiteral("tryDifferent")), std::nullopt, {}, _emptyBlock);
            _emptyColumn->insertWidget(0, _empty);
        }
        _hot->setTerms(hotSearches);
        _emptyBlock->show();
        return;
    }

    _emptyBlock->hide();
    const StoryRowLook look = rowLook(mobile, query);
    _measure = std::make_unique<StoryRow>(_services, results.first(), std::function<void()>{}, look, new Chevron(_services.ui));
    const ScreenServices services = _services;
    UiContext *ui = _services.ui;
    _list->setItems(
        int(results.size()),
        [services, results, look, ui](int index) -> QWidget * {
            const NewsArticle story = results[index];
            return new StoryRow(services, story, [services, story] {
                if (services.openStory) {
                    services.openStory(story);
                }
            }, look, new Chevron(ui));
        },
        [this](int index, int width) { return rowHeight(_results[index], width); });
    _list->show();
}

} // namespace quorvane::ui
