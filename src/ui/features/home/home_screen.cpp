#include "ui/features/home/home_screen.h"

#include "core/async/detach.h"
#include "core/l10n/l10n.h"
#include "core/state/app_state.h"
#include "ui/features/home/breaking_strip.h"
#include "ui/features/home/home_content.h"
#include "ui/features/home/home_style.h"
#include "ui/features/home/loading_bar.h"
#include "ui/widgets/thin_scroll_bar.h"
#include "ui/features/home/mobile_home.h"
#include "ui/features/home/wide_home.h"
#include "ui/lists/kept_scroll.h"
#include "ui/overlays/overlay_host.h"
#include "ui/ui_context.h"
#include "ui/widgets/ads/ad_card.h"
#include "ui/widgets/ads/ad_details.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvane::ui {

using namespace home;

namespace {

constexpr int kSearchSection = 2;
constexpr std::chrono::milliseconds kEditionNoteDuration{2000};

} // namespace

HomeScreen::HomeScreen(ScreenServices services, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _cards(_services) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    useThinScrollBar(_scroll->verticalScrollBar(), _services.ui);
    // Keyed once the layout is chosen: the wide and the narrow column keep places of their own.
    _keptScroll = new KeptScroll(_scroll, QString());
    column->addWidget(_scroll);
    _loadingBar = new LoadingBar(_services.ui, this);

    connect(_services.state, &AppState::changed, this, &HomeScreen::refresh);
}

HomeScreen::~HomeScreen() = default;

MobileHome *HomeScreen::mobileHome() const { return _wide ? nullptr : qobject_cast<MobileHome *>(_layout.data()); }

WideHome *HomeScreen::wideHome() const { return _wide ? qobject_cast<WideHome *>(_layout.data()) : nullptr; }

int HomeScreen::windowWidth() const {
    const QWidget *top = window();
    return top && top != this ? top->width() : width();
}

QString HomeScreen::scrollKey() const { return _wide ? QStringLiteral("home-wide") : QStringLiteral("home-mobile"); }

void HomeScreen::refresh() {
    if (!_layout) {
        return; // built when first laid out
    }
    const HomeContent content = HomeContent::read(*_services.state, _wide);
    _loadingBar->setLoading(content.loading);
    if (WideHome *wide = wideHome()) {
        wide->setContent(content);
    } else if (MobileHome *mobile = mobileHome()) {
        mobile->setContent(content, windowWidth());
    }
}

void HomeScreen::chooseLayout() {
    const bool wide = windowWidth() >= kWideBreakpoint;
    if (_layout && wide == _wide) {
        return;
    }
    _wide = wide;
    // Before the old column goes: taking it away scrolls to the top, which is no place to keep.
    _keptScroll->setKey(scrollKey());
    if (_layout) {
        QWidget *old = _scroll->takeWidget();
        old->hide();
        old->deleteLater();
    }
    if (wide) {
        _layout = new WideHome(&_cards);
    } else {
        _layout = new MobileHome(&_cards);
    }
    connectLayout();
    _scroll->setWidget(_layout);
    refresh();
}

void HomeScreen::connectLayout() {
    AppState *state = _services.state;
    if (auto *mobile = qobject_cast<MobileHome *>(_layout.data())) {
        connect(mobile, &MobileHome::leaderboardTapped, this, &HomeScreen::leaderboardRequested);
        connect(mobile, &MobileHome::searchTapped, this, [state] { state->setSection(kSearchSection); });
        connect(mobile, &MobileHome::bellTapped, this, [this] {
            showSnackBar(_services.state->l10n().t(QStringLiteral("notificationsOn")), kSnackBarDuration);
        });
        connect(mobile, &MobileHome::categoryTapped, this, [state](NewsCategory category) { state->selectCategory(category); });
        connect(mobile, &MobileHome::breakingTapped, this, [this, mobile] {
            const NewsArticle story = mobile->breakingStrip()->story(); // opening may refresh the strip
            if (_services.openStory) {
                _services.openStory(story);
            }
        });
        connect(mobile, &MobileHome::adTapped, this, &HomeScreen::openAd);
    } else if (auto *wide = qobject_cast<WideHome *>(_layout.data())) {
        connect(wide, &WideHome::categoryTapped, this, [state](NewsCategory category) { state->selectCategory(category); });
        connect(wide, &WideHome::mostReadTapped, this, [state](bool mostRead) { state->setMostRead(mostRead); });
        // The refresh button only restates what the edition holds; it loads nothing.
        connect(wide, &WideHome::refreshTapped, this, [this] {
            showSnackBar(_services.state->l10n().t(QStringLiteral("editionNote")), kEditionNoteDuration);
        });
        connect(wide, &WideHome::adTapped, this, &HomeScreen::openAd);
    }
}

void HomeScreen::showSnackBar(const QString &text, std::chrono::milliseconds duration) {
    if (OverlayHost *host = OverlayHost::of(this)) {
        host->showSnackBar(text, duration);
    }
}

void HomeScreen::openAd() {
    const AdCard *card = _wide ? (wideHome() ? wideHome()->adCard() : nullptr) : (mobileHome() ? mobileHome()->adCard() : nullptr);
    if (!card) {
        return;
    }
    detach(showAdDetails(this, _services.ui, _services.images, card->creative()), QStringLiteral("Showing an advertisement"));
}

void HomeScreen::resizeEvent(QResizeEvent *) {
    _loadingBar->setGeometry(0, 0, width(), LoadingBar::kHeight);
    _loadingBar->raise();
    if (window() == this && isVisible()) {
        windowResized();
    }
}

void HomeScreen::windowResized() {
    const bool hadLayout = bool(_layout);
    const bool wasWide = _wide;
    chooseLayout();
    if (hadLayout && wasWide == _wide && !_wide) {
        refresh(); // the mobile grids and carousel follow the window's width
    }
}

void HomeScreen::showEvent(QShowEvent *) {
    QWidget *top = window();
    if (top != this && top != _watchedWindow) {
        if (_watchedWindow) {
            _watchedWindow->removeEventFilter(this);
        }
        _watchedWindow = top;
        top->installEventFilter(this);
    }
    chooseLayout();
}

bool HomeScreen::eventFilter(QObject *watched, QEvent *event) {
    // The layout goes by the window's width, which may change while this screen's does not.
    if (watched == _watchedWindow && event->type() == QEvent::Resize && isVisible()) {
        windowResized();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorvane::ui
