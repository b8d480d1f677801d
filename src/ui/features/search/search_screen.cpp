#include "ui/features/search/search_screen.h"

#include "core/state/app_state.h"
#include "core/theme/shell_colors.h"
#include "ui/controls/line_label.h"
#include "ui/features/search/search_field.h"
#include "ui/features/search/search_results.h"
#include "ui/features/search/search_suggestions.h"
#include "ui/layout/centred_column.h"
#include "ui/lists/page_scroll_area.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/tag_pill.h"
#include "ui/lists/kept_scroll.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr int kMobileBreakpoint = 760;
constexpr int kMaxWidth = 920;
constexpr int kSideMobile = 18;
constexpr int kSideWide = 26;
constexpr int kTopMobile = 14;
constexpr int kTopWide = 22;
constexpr int kEndSpace = 100;

// The page behind the blocks: the page colour and, in the light theme, a soft blue wash that fades into
// it down the header.
class SearchPage : public QWidget {
public:
    SearchPage(UiContext *context, QWidget *parent = nullptr) : QWidget(parent), _context(context) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        _context->follow(this);
    }
    void setHeader(QWidget *header) { _header = header; }

protected:
    void paintEvent(QPaintEvent *event) override {
        QPainter painter(this);
        const AppTheme &theme = _context->theme();
        painter.fillRect(rect(), theme.colors().pageBackground);
        if (!theme.isDark() && _header) {
            const int bottom = _header->mapTo(this, QPoint(0, _header->height())).y();
            QLinearGradient wash(QPointF(0, 0), QPointF(0, bottom));
            wash.setColorAt(0, QColor::fromRgba(shell_colors::searchWashTop));
            wash.setColorAt(1, theme.colors().pageBackground);
            painter.fillRect(QRect(0, 0, width(), bottom), wash);
        }
    }

private:
    UiContext *_context;
    QWidget *_header = nullptr;
};

} // namespace

SearchScreen::SearchScreen(ScreenServices services, QWidget *parent) : QWidget(parent), _services(std::move(services)) {
    UiContext *ui = _services.ui;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _scroll = new PageScrollArea(ui, this);
    new KeptScroll(_scroll, QStringLiteral("search"));
    outer->addWidget(_scroll);

    auto *page = new SearchPage(ui);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, kEndSpace);
    column->setSpacing(0);
    _column = new CentredColumn(content, kMaxWidth);
    pageLayout->addWidget(_column);

    // Header: title and story count, tagline, search field.
    _header = new QWidget(content);
    page->setHeader(_header);
    auto *header = new QVBoxLayout(_header);
    header->setSpacing(0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    _title = new LineLabel(ui, {TextRole::HeadlineLarge, 30, std::nullopt, LineLabelStyle::Tone::Ink}, {}, _header);
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    titleRow->addWidget(_title, 1, Qt::AlignVCenter);
    _countPill = new TagPill(ui, TagPillLook{{}, ui->theme().colors().accent, false, QStringLiteral("public")}, {}, _header);
    titleRow->addWidget(_countPill, 0, Qt::AlignVCenter);
    header->addLayout(titleRow);
    header->addSpacing(5);
    _tagline = new LineLabel(ui, {TextRole::LabelMedium, 11, 500, LineLabelStyle::Tone::Muted}, {}, _header);
    header->addWidget(_tagline);
    header->addSpacing(14);
    _field = new SearchField(ui, _header);
    _field->setText(_services.state->query());
    header->addWidget(_field);
    column->addWidget(_header);

    _results = new SearchResults(_services, [this](const QString &term) { useSuggestion(term); }, content);
    column->addWidget(_results);
    _suggestions = new SearchSuggestions(_services,
                                         {[this](const QString &term) { useSuggestion(term); },
                                          [this](const QString &term) { _services.state->removeSearch(term); },
                                          [this] { _services.state->clearSearchHistory(); }},
                                         content);
    column->addWidget(_suggestions);
    column->addStretch(1); // a short page leaves its room below the content
    _scroll->setWidget(page);

    connect(_field, &SearchField::edited, this, [this](const QString &text) { _services.state->setQuery(text); });
    connect(_field, &SearchField::submitted, this, &SearchScreen::submit);
    connect(_field, &SearchField::cleared, this, &SearchScreen::clearQuery);
    connect(_services.state, &AppState::changed, this, &SearchScreen::refresh);
    connect(ui, &UiContext::changed, this, [this] {
        TagPillLook look = _countPill->look();
        look.color = _services.ui->theme().colors().accent;
        _countPill->setLook(look);
    });
    applyMetrics();
    refresh();
}

SearchScreen::~SearchScreen() = default;

bool SearchScreen::isMobile() const {
    return window()->width() < kMobileBreakpoint;
}

void SearchScreen::applyMetrics() {
    const bool mobile = isMobile();
    if (_mobile == mobile) {
        return;
    }
    _mobile = mobile;
    const int side = mobile ? kSideMobile : kSideWide;
    _column->setPadding(QMargins(side, 0, side, 0));
    _header->layout()->setContentsMargins(0, mobile ? kTopMobile : kTopWide, 0, 16);
    _title->setStyle({TextRole::HeadlineLarge, mobile ? 29.0 : 30.0, std::nullopt, LineLabelStyle::Tone::Ink});
}

void SearchScreen::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    const std::optional<bool> before = _mobile;
    applyMetrics();
    if (before != _mobile) {
        refresh(); // result rows take the other thumbnail size
    }
}

void SearchScreen::refresh() {
    const AppState &state = *_services.state;
    const L10n l10n = state.l10n();
    _title->setText(l10n.t(QStringLiteral("navSearch")));
    const QString count = QString::number(state.totalStories()) + u' ' + l10n.t(QStringLiteral("storyCount"));
    if (_countPill->look().label != count) {
        TagPillLook look = _countPill->look();
        look.label = count;
        _countPill->setLook(look);
    }
    _tagline->setText(l10n.t(QStringLiteral("appTagline")) + QStringLiteral(" · ") + state.language().nativeName());
    _field->setHint(l10n.t(QStringLiteral("searchHint")));

    const QString query = state.query();
    const bool searching = !query.trimmed().isEmpty();
    if (searching) {
        _results->showResults(query, state.searchResults(), state.hotSearches(), _mobile.value_or(isMobile()));
    } else {
        _suggestions->refresh();
    }
    _results->setVisible(searching);
    _suggestions->setVisible(!searching);
}

void SearchScreen::submit() {
    const QString text = _field->text();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    _services.state->commitSearch(text);
    _field->setText(trimmed);
    _field->lineEdit()->clearFocus();
}

void SearchScreen::useSuggestion(const QString &term) {
    _field->setText(term);
    _services.state->commitSearch(term);
}

void SearchScreen::clearQuery() {
    _services.state->setQuery(QString());
}

} // namespace quorvane::ui
