// The home screen in its states, and a gallery of the advertising cards.

#include "gallery_page.h"
#include "screen_registry.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/home/home_screen.h"
#include "ui/widgets/ads/ad_card.h"
#include "ui/widgets/ads/ad_details.h"
#include "ui/widgets/ads/sidebar_ad.h"

#include <QPointer>
#include <QTimer>

namespace quorvane::tools {

namespace {

// The advertising cards with the creatives of the first slots in the interface language.
QWidget *adsPage(ui::ScreenServices &services) {
    auto *page = new GalleryPage(services);
    const ContentRepository &repository = services.state->repository();
    const QString language = services.state->language().code();
    page->addHeading(QStringLiteral("AdCard, compact (slots 0 and 2)"));
    FlowGrid *compact = page->addGrid(320);
    for (const int slot : {0, 2}) {
        auto *card = new ui::AdCard(services.ui, services.images, [] {});
        card->setCreative(repository.adFor(slot, language));
        compact->addItem(card);
    }
    page->addHeading(QStringLiteral("AdCard (slot 1)"));
    auto *full = new ui::AdCard(services.ui, services.images, [] {});
    full->setCompact(false);
    full->setCreative(repository.adFor(1, language));
    page->addWidget(full);
    page->addHeading(QStringLiteral("SidebarAd (slot 0), and a creative without its picture"));
    FlowGrid *side = page->addGrid(280);
    auto *sidebar = new ui::SidebarAd(services.ui, services.images, [] {});
    sidebar->setCreative(repository.adFor(0, language));
    side->addItem(sidebar);
    AdCreative missing = repository.adFor(3, language);
    missing.imageAsset = QStringLiteral("no-such-picture.jpg");
    auto *placeholder = new ui::AdCard(services.ui, services.images, [] {});
    placeholder->setCreative(missing);
    side->addItem(placeholder);
    return page->scrollable();
}

// The home screen with the details of its advertisement open.
QWidget *adDetailsPage(ui::ScreenServices &services) {
    auto *screen = new ui::HomeScreen(services);
    QPointer<ui::HomeScreen> guard(screen);
    ui::UiContext *context = services.ui;
    ui::ImageLoader images = services.images;
    const AdCreative creative = services.state->repository().adFor(1, services.state->language().code());
    QTimer::singleShot(0, screen, [guard, context, images, creative] {
        if (guard) {
            detach(ui::showAdDetails(guard, context, images, creative), QStringLiteral("Showing an advertisement"));
        }
    });
    return screen;
}

} // namespace

void registerHomeScreens(ScreenRegistry &registry) {
    registry.add(QStringLiteral("home"), QStringLiteral("The home screen"),
                 [](ui::ScreenServices &s) { return new ui::HomeScreen(s); });
    registry.add(QStringLiteral("home.world"), QStringLiteral("The home screen on the world category, most read first"),
                 [](ui::ScreenServices &s) {
                     s.state->selectCategory(NewsCategory::World);
                     s.state->setMostRead(true);
                     s.state->setOfflineMode(true);
                     return new ui::HomeScreen(s);
                 });
    registry.add(QStringLiteral("home.empty"), QStringLiteral("The home screen on a category without stories"),
                 [](ui::ScreenServices &s) {
                     s.state->selectCategory(NewsCategory::Opinion);
                     return new ui::HomeScreen(s);
                 });
    registry.add(QStringLiteral("ads"), QStringLiteral("Advertising cards"), adsPage);
    registry.add(QStringLiteral("ads.details"), QStringLiteral("The home screen with an advertisement's details open"),
                 adDetailsPage);
}

} // namespace quorvane::tools
