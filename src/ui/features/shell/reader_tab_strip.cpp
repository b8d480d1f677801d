#include "ui/features/shell/reader_tab_strip.h"

#include "core/state/app_state.h"
#include "ui/features/shell/tab_chip.h"
#include "ui/text/themed_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/fit_scroll_area.h"

#include <QHBoxLayout>
#include <QPainter>

namespace quorvane::ui {

ReaderTabStrip::ReaderTabStrip(ScreenServices services, QWidget *parent) : QWidget(parent), _services(std::move(services)) {
    setObjectName(QStringLiteral("readerTabStrip"));
    setFixedHeight(kHeight);
    _services.ui->follow(this);
    AppState *state = _services.state;

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 18, 1);
    row->setSpacing(0);
    _home = new TabChip(_services.ui, QString(), [state] { state->goHome(); }, {}, QStringLiteral("home"), this);
    _home->setObjectName(QStringLiteral("homeChip"));
    row->addWidget(_home, 0, Qt::AlignVCenter);
    row->addSpacing(2);

    _row = new QWidget;
    auto *chips = new QHBoxLayout(_row);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(2);
    chips->addStretch(1);
    _scroll = new FitScrollArea(Qt::Horizontal, this);
    _scroll->setContent(_row);
    _scroll->setFixedHeight(TabChip::kHeight + 4);
    row->addWidget(_scroll, 1, Qt::AlignVCenter);

    row->addSpacing(12);
    _hint = new ThemedText(_services.ui, {.size = 9.5, .weight = 500, .color = [](const AppColors &c) { return c.muted; },
                                          .maxLines = 1});
    _hint->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(_hint, 0, Qt::AlignVCenter);

    connect(state, &AppState::changed, this, &ReaderTabStrip::refresh);
    refresh();
}

void ReaderTabStrip::refresh() {
    AppState *state = _services.state;
    const L10n l10n = state->l10n();
    const AppLanguage language = state->language();
    _home->setLabel(l10n.t(QStringLiteral("navHome")));
    _hint->setText(l10n.t(QStringLiteral("keyboardShortcuts")));

    QList<Tab> tabs;
    for (const NewsArticle &story : state->openTabs()) {
        tabs.append(Tab{story.id(), story.textFor(language).title()});
    }
    if (tabs != _shown) {
        auto *layout = static_cast<QHBoxLayout *>(_row->layout());
        // A chip's own close button may have led here: chips go later, never inside their own event.
        for (TabChip *chip : std::as_const(_chips)) {
            layout->removeWidget(chip);
            chip->hide();
            chip->deleteLater();
        }
        _chips.clear();
        for (const Tab &tab : tabs) {
            const QString id = tab.id;
            auto *chip = new TabChip(_services.ui, tab.title, [state, id] { state->activateTab(id); },
                                     [state, id] { state->closeTab(id); }, {}, _row);
            chip->setObjectName(QStringLiteral("tab-") + id);
            layout->insertWidget(layout->count() - 1, chip, 0, Qt::AlignVCenter);
            _chips.append(chip);
        }
        _shown = tabs;
    }
    const std::optional<QString> &active = state->activeArticleId();
    _home->setActive(!active);
    for (qsizetype i = 0; i < _chips.size(); ++i) {
        _chips[i]->setActive(active == _shown[i].id);
    }
    if (active) {
        for (qsizetype i = 0; i < _shown.size(); ++i) {
            if (_shown[i].id == *active) {
                _scroll->ensureWidgetVisible(_chips[i], 8, 0);
            }
        }
    }
}

void ReaderTabStrip::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const AppColors &colors = _services.ui->theme().colors();
    painter.fillRect(rect(), colors.pageBackground);
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors.line);
}

} // namespace quorvane::ui
