#include "ui/features/shell/sidebar.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "core/theme/shell_colors.h"
#include "ui/features/shell/sidebar_items.h"
#include "ui/icons/icon.h"
#include "ui/painting/paint_helpers.h"
#include "ui/text/themed_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/brand_mark.h"
#include "ui/widgets/fit_scroll_area.h"
#include "ui/widgets/pickers/language_pill.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr const char *kSectionLabels[] = {"navHome", "navChannels", "navSearch", "navSaved", "navSettings"};

// The collapsed foot's badge: the interface language's short label in the accent on a faint accent tint.
class LanguageBadge : public QWidget {
public:
    LanguageBadge(UiContext *context, AppState *state, QWidget *parent) : QWidget(parent), _context(context), _state(state) {
        setFixedSize(36, 36);
        _context->follow(this);
        connect(state, &AppState::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor accent = _context->theme().colors().accent;
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(accent, _context->theme().isDark() ? 0.18 : 0.10));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
        painter.setPen(accent);
        painter.setFont(textFontFor(*_context));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, _state->language().shortLabel());
    }

private:
    static QFont textFontFor(const UiContext &ui) { return pixelFont(ui, 11, 800, 0.3); }

    UiContext *_context;
    AppState *_state;
};

} // namespace

const QList<NewsCategory> &Sidebar::channelCategories() {
    static const QList<NewsCategory> categories{NewsCategory::World, NewsCategory::China, NewsCategory::Business,
                                                NewsCategory::Tech, NewsCategory::Culture};
    return categories;
}

Sidebar::Sidebar(ScreenServices services, bool expanded, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _expanded(expanded) {
    setObjectName(QStringLiteral("sidebar"));
    setFixedWidth(expanded ? kExpandedWidth : kCollapsedWidth);
    _services.ui->follow(this);
    UiContext *ui = _services.ui;
    AppState *state = _services.state;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Head, as high as the top bar so that the two hairlines meet.
    auto *head = new QWidget(this);
    head->setFixedHeight(kHeadHeight);
    auto *headRow = new QHBoxLayout(head);
    if (expanded) {
        headRow->setContentsMargins(22, 0, 16, 0);
        headRow->addWidget(new BrandMark(ui, {.compact = true, .light = false, .showTagline = false}, head), 0, Qt::AlignVCenter);
        headRow->addStretch(1);
    } else {
        headRow->setContentsMargins(0, 0, 0, 0);
        headRow->addWidget(new MiniLogo(head), 0, Qt::AlignCenter);
    }
    column->addWidget(head);
    column->addSpacing(1); // the divider, painted

    auto *list = new QWidget;
    auto *items = new QVBoxLayout(list);
    items->setContentsMargins(0, 12, 0, 12);
    items->setSpacing(4);
    for (int i = 0; i < int(std::size(kSectionLabels)); ++i) {
        auto *item = new SidebarItem(ui, i, QString(), expanded,
                                     [state, i] { state->setSection(i); }, list);
        item->setObjectName(QStringLiteral("sidebarSection%1").arg(i));
        _items.append(item);
        items->addWidget(item);
    }
    _radioItem = new SidebarItem(ui, -1, QString(), expanded,
                                 [state] { detach(state->radio().toggle(), QStringLiteral("Starting or pausing the radio")); }, list);
    _radioItem->setIconName(QStringLiteral("equalizer"));
    _radioItem->setObjectName(QStringLiteral("sidebarRadio"));
    items->addWidget(_radioItem);
    if (expanded) {
        items->addSpacing(16);
        _channelsHeading = new ThemedText(ui, {.size = 10.5, .weight = 800, .letterSpacing = 1.2,
                                               .color = [](const AppColors &colors) { return colors.muted; }, .maxLines = 1});
        auto *headingRow = new QHBoxLayout;
        headingRow->setContentsMargins(30, 0, 16, 6);
        headingRow->addWidget(_channelsHeading);
        items->addLayout(headingRow);
        for (const NewsCategory category : channelCategories()) {
            auto *row = new SidebarChannel(ui, category,
                                           [state, category] {
                                               state->selectCategory(category);
                                               state->setSection(1);
                                           },
                                           list);
            row->setObjectName(QStringLiteral("sidebarChannel-") + category.name());
            _channels.append(row);
            items->addWidget(row);
        }
    }
    items->addStretch(1);
    auto *scroll = new FitScrollArea(Qt::Vertical, this);
    scroll->setContent(list);
    column->addWidget(scroll, 1);

    // Foot.
    auto *foot = new QVBoxLayout;
    if (expanded) {
        foot->setContentsMargins(18, 12, 18, 18);
        foot->setSpacing(0);
        foot->addWidget(new LanguagePill(_services, this), 0, Qt::AlignLeading);
        foot->addSpacing(12);
        auto *maker = new ThemedText(ui, {.size = 9, .weight = 500, .color = [](const AppColors &colors) { return colors.muted; },
                                          .maxLines = 1},
                                     QStringLiteral("© %1 Quorvane Media").arg(QDate::currentDate().year()), this);
        foot->addWidget(maker);
    } else {
        foot->setContentsMargins(0, 12, 0, 18);
        foot->setSpacing(0);
        _languageBadge = new LanguageBadge(ui, state, this);
        foot->addWidget(_languageBadge, 0, Qt::AlignHCenter);
        foot->addSpacing(10);
        _offline = new Icon(ui, QStringLiteral("wifi_off"), 14, this);
        _offline->setObjectName(QStringLiteral("sidebarOffline"));
        foot->addWidget(_offline, 0, Qt::AlignHCenter);
    }
    column->addLayout(foot);

    connect(state, &AppState::changed, this, &Sidebar::refresh);
    connect(ui, &UiContext::changed, this, &Sidebar::refresh);
    refresh();
}

void Sidebar::refresh() {
    AppState *state = _services.state;
    const L10n l10n = state->l10n();
    const bool tabActive = state->activeArticleId().has_value();
    for (int i = 0; i < _items.size(); ++i) {
        _items[i]->setLabel(l10n.t(QString::fromLatin1(kSectionLabels[i])));
        _items[i]->setSelected(state->section() == i && !tabActive);
    }
    _radioItem->setLabel(l10n.t(QStringLiteral("radioTitle")));
    _radioItem->setSelected(state->radio().active());
    if (_channelsHeading) {
        _channelsHeading->setText(l10n.t(QStringLiteral("navChannels")).toUpper());
    }
    const AppLanguage language = state->language();
    for (SidebarChannel *row : std::as_const(_channels)) {
        const NewsCategory category = row->category();
        const int count = int(state->repository().feed(language, {.category = category}).size());
        row->setContent(l10n.t(category.labelKey()), count, state->section() == 1 && state->category() == category);
    }
    if (_offline) {
        const AppColors &colors = _services.ui->theme().colors();
        _offline->setColor(state->offlineMode() ? QColor::fromRgba(shell_colors::alert) : withOpacity(colors.muted, 0.45));
        _offline->setToolTip(state->offlineMode() ? l10n.t(QStringLiteral("offlineMode")) : QString());
    }
}

void Sidebar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const AppColors &colors = _services.ui->theme().colors();
    painter.fillRect(rect(), colors.surface);
    // The hairline on the end side, and the divider under the head.
    const int edge = layoutDirection() == Qt::RightToLeft ? 0 : width() - 1;
    painter.fillRect(QRect(edge, 0, 1, height()), colors.line);
    painter.fillRect(QRect(0, kHeadHeight, width(), 1), colors.line);
}

} // namespace quorvane::ui
