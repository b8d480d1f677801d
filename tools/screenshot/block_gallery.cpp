// Gallery pages of the common building blocks.

#include "gallery_page.h"
#include "screen_registry.h"

#include "core/models/news.h"
#include "core/theme/story_colors.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/brand_mark.h"
#include "ui/widgets/blocks/category_color.h"
#include "ui/widgets/blocks/empty_state.h"
#include "ui/widgets/blocks/language_flag.h"
#include "ui/widgets/blocks/reader_avatar.h"
#include "ui/widgets/blocks/section_card.h"
#include "ui/widgets/blocks/soft_icon_button.h"
#include "ui/widgets/blocks/tag_pill.h"

#include "core/state/app_state.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::tools {

namespace {

// A deep-ink panel for the marks meant for dark grounds and pictures.
class DarkPanel : public QWidget {
public:
    explicit DarkPanel(QWidget *content) {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(18, 14, 18, 14);
        layout->addWidget(content);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(brand::pictureInk));
        painter.drawRoundedRect(QRectF(rect()), 16, 16);
    }
};

// A flag whose picture is missing.
class MissingFlag : public QWidget {
public:
    MissingFlag(ui::UiContext *context, QString label) : _context(context), _label(std::move(label)) {
        setFixedSize(31, 22);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        ui::LanguageFlag::paint(&painter, QRectF(0, 0, 30, 21), *_context, QPixmap(), _label);
    }

private:
    ui::UiContext *_context;
    QString _label;
};

// Items side by side, wrapping into as many lines as the width needs.
FlowGrid *row(const QList<QWidget *> &items, int itemWidth, int spacing = 12) {
    auto *grid = new FlowGrid(itemWidth, spacing);
    for (QWidget *item : items) {
        grid->addItem(item);
    }
    return grid;
}

QWidget *blocksPage(ui::ScreenServices &services) {
    ui::UiContext *ui = services.ui;
    const L10n l10n = services.state->l10n();
    auto *page = new GalleryPage(services);

    page->addHeading(QStringLiteral("Brand mark"));
    page->addWidget(row({new ui::BrandMark(ui, {false, false, true}), new ui::BrandMark(ui, {true, false, true}),
                         new ui::BrandMark(ui, {true, false, false})},
                        230, 20));
    page->addWidget(row({new DarkPanel(new ui::BrandMark(ui, {false, true, true})),
                         new DarkPanel(new ui::BrandMark(ui, {true, true, false}))},
                        270, 20));

    page->addHeading(QStringLiteral("Reader avatar and soft icon buttons"));
    page->addWidget(row({new ui::ReaderAvatar(ui, 32), new ui::ReaderAvatar(ui, 48), new ui::ReaderAvatar(ui, 72),
                         new ui::SoftIconButton(ui, QStringLiteral("arrow_back"), [] {}, 40, l10n.t(QStringLiteral("back"))),
                         new ui::SoftIconButton(ui, QStringLiteral("search"), [] {}, 40),
                         new ui::SoftIconButton(ui, QStringLiteral("bookmark_border"), [] {}, 44),
                         new ui::SoftIconButton(ui, QStringLiteral("share"), [] {}, 36, {}, ui->theme().colors().accent),
                         new ui::SoftIconButton(ui, QStringLiteral("favorite"), [] {}, 36, {},
                                                ui::categoryColor(NewsCategory::Health))},
                        72));

    page->addHeading(QStringLiteral("Language flags (the last one without its picture)"));
    QList<QWidget *> flags;
    for (const AppLanguage language : AppLanguage::values()) {
        flags.append(new ui::LanguageFlag(ui, language, 30));
    }
    flags.append(new MissingFlag(ui, AppLanguage(AppLanguage::Uyghur).shortLabel()));
    page->addWidget(row(flags, 30, 10));

    page->addHeading(QStringLiteral("Tag pills: filled, tinted, with an icon"));
    FlowGrid *pills = nullptr;
    pills = page->addGrid(96, 8);
    for (const NewsCategory category : NewsCategory::values()) {
        pills->addItem(new ui::TagPill(ui, {l10n.t(category.labelKey()), ui::categoryColor(category), true}));
    }
    for (const NewsCategory category : NewsCategory::values()) {
        pills->addItem(new ui::TagPill(ui, {l10n.t(category.labelKey()), ui::categoryColor(category), false, category.icon()},
                                       [] {}));
    }

    page->addHeading(QStringLiteral("Section card"));
    auto *rows = new QWidget;
    auto *rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 8, 0, 8);
    for (const QString &key : {QStringLiteral("notifications"), QStringLiteral("offline"), QStringLiteral("noResults")}) {
        rowsLayout->addWidget(new ui::TextView(ui, TextRole::BodyMedium, l10n.t(key)));
    }
    page->addWidget(new ui::SectionCard(ui, rows));

    page->addHeading(QStringLiteral("Empty states: with an action, with a disabled action, bare"));
    FlowGrid *empties = page->addGrid(300);
    empties->addItem(new ui::EmptyState(ui, QStringLiteral("bookmark_border"), l10n.t(QStringLiteral("emptySaved")),
                                        l10n.t(QStringLiteral("offlineEmptyBody")), l10n.t(QStringLiteral("notifRetry")), [] {}));
    empties->addItem(new ui::EmptyState(ui, QStringLiteral("history"), l10n.t(QStringLiteral("emptyHistory")), std::nullopt,
                                        l10n.t(QStringLiteral("notifRetry"))));
    empties->addItem(new ui::EmptyState(ui, QStringLiteral("search_off"), l10n.t(QStringLiteral("noResults"))));
    return page->scrollable();
}

} // namespace

void registerBlockGalleries(ScreenRegistry &registry) {
    registry.add(QStringLiteral("blocks"), QStringLiteral("The common building blocks"), blocksPage);
}

} // namespace quorvane::tools
