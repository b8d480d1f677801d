#include "ui/features/shell/mobile_layout.h"

#include "core/state/app_state.h"
#include "ui/features/shell/mobile_navigation.h"
#include "ui/ui_context.h"

#include <QPainter>

namespace quorvane::ui {

MobileLayout::MobileLayout(ScreenServices services, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _sections(new QWidget(this)) {
    setObjectName(QStringLiteral("mobileLayout"));
    setFocusPolicy(Qt::ClickFocus);
    _sections->setObjectName(QStringLiteral("sectionStack"));
    _navigation = new MobileNavigation(_services, this);
    connect(_services.state, &AppState::changed, this, &MobileLayout::refresh);
    refresh();
}

QWidget *MobileLayout::sectionScreen(int section) const {
    return section >= 0 && section < kSectionCount ? _screens[section].data() : nullptr;
}

QWidget *MobileLayout::currentScreen() const { return _reading ? nullptr : sectionScreen(_shown); }

void MobileLayout::refresh() {
    AppState *state = _services.state;
    const std::optional<NewsArticle> active = state->activeArticle();
    if (active) {
        if (!_reading || _readingId != active->id()) {
            if (_reading) {
                _reading->hide();
                _reading->deleteLater();
            }
            _reading = makeReadingView(_services, active->id(), {.embedded = false, .onBack = [state] { state->goHome(); }});
            _reading->setProperty("shellArticleId", active->id());
            _reading->setParent(this);
            _readingId = active->id();
        }
        _sections->hide();
        _navigation->hide();
        _navigation->shadow()->hide();
        _reading->show();
        _reading->raise();
        place();
        return;
    }
    if (_reading) {
        _reading->hide();
        _reading->deleteLater();
        _reading = nullptr;
        _readingId.clear();
    }
    const int section = std::clamp(state->section(), 0, kSectionCount - 1);
    if (!_screens[section]) {
        QWidget *screen = makeSectionScreen(section, _services);
        screen->setProperty("shellSection", section);
        screen->setParent(_sections);
        _screens[section] = screen;
    }
    for (int i = 0; i < kSectionCount; ++i) {
        if (_screens[i]) {
            _screens[i]->setVisible(i == section);
        }
    }
    _shown = section;
    _sections->show();
    _navigation->show();
    _navigation->shadow()->show();
    place();
}

void MobileLayout::place() {
    _sections->setGeometry(rect());
    for (const QPointer<QWidget> &screen : _screens) {
        if (screen) {
            screen->setGeometry(_sections->rect());
        }
    }
    if (_reading) {
        _reading->setGeometry(rect());
    }
    _navigation->placeIn(rect());
    _navigation->shadow()->raise();
    _navigation->raise();
}

void MobileLayout::resizeEvent(QResizeEvent *) { place(); }

void MobileLayout::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), _services.ui->theme().colors().pageBackground);
}

} // namespace quorvane::ui
