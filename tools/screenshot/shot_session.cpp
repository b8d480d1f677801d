#include "shot_session.h"

#include "still_audio_player.h"

#include "canned_back_end.h"

#include "platform/clipboard.h"
#include "platform/qt_http_transport.h"
#include "ui/images/news_image.h"
#include "ui/widgets/cards/story_list_view.h"
#include "ui/widgets/cards/story_pictures.h"
#include "ui/widgets/cards/story_widget.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <QVBoxLayout>

#include <QCoroTimer>

#include <chrono>

namespace quorvane::tools {

namespace {

// The back-end clients' address; their requests go to the canned answers, which refuse what is not scripted.
constexpr auto kNoBackEnd = "http://127.0.0.1:9";

class TemporaryFolders final : public platform::StandardFolders {
public:
    explicit TemporaryFolders(QString root) : _root(std::move(root)) {}
    QString appData() const override { return sub(QStringLiteral("data")); }
    QString cache() const override { return sub(QStringLiteral("cache")); }
    QString temporary() const override { return sub(QStringLiteral("tmp")); }

private:
    QString sub(const QString &name) const {
        QDir(_root).mkpath(name);
        return QDir(_root).filePath(name);
    }
    QString _root;
};

class NoUrlOpener final : public platform::UrlOpener {
public:
    bool open(const QUrl &) override { return false; }
};

class MemoryClipboard final : public platform::Clipboard {
public:
    void setText(const QString &text) override { _text = text; }
    QString text() const override { return _text; }

private:
    QString _text;
};

} // namespace

ShotSession::ShotSession(AppTheme theme, AppLanguage language)
    : _context(std::move(theme), language),
      _services{nullptr, &_context, ui::ImageLoader(std::make_unique<platform::QtHttpTransport>()), &_timers,
                [](const NewsArticle &) {}} {
    _context.setAnimationsEnabled(false);
}

ShotSession::~ShotSession() {
    // The screen goes before the state it reads.
    _overlays.reset();
    qDeleteAll(_window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

QCoro::Task<std::unique_ptr<ShotSession>> ShotSession::open(AppTheme theme, AppLanguage language) {
    std::unique_ptr<ShotSession> session(new ShotSession(std::move(theme), language));
    platform::Platform platform;
    platform.newHttpClient = [] { return std::make_unique<CannedHttpTransport>(); };
    platform.clock = std::make_shared<platform::SystemClock>();
    platform.folders = std::make_shared<TemporaryFolders>(session->_folders.path());
    platform.urlOpener = std::make_shared<NoUrlOpener>();
    platform.clipboard = std::make_shared<MemoryClipboard>();
    platform.newAudioPlayer = [] { return std::make_unique<StillAudioPlayer>(); };

    // A named value, not a temporary inside co_await (g++ 12 may destroy such temporaries twice).
    ServiceSettings settings{QString::fromLatin1(kNoBackEnd)};
    session->_state = co_await AppState::load(platform, settings);
    session->_state->setLanguage(language);
    while (session->_state->contentLoading()) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(10));
    }
    session->_context.setTextScale(session->_state->textScale());

    QWidget &window = session->_window;
    // As the root view does: the window and the application both mirror, so painters on the shown window
    // take the direction they take in the program.
    window.setLayoutDirection(language.rtl() ? Qt::RightToLeft : Qt::LeftToRight);
    QGuiApplication::setLayoutDirection(window.layoutDirection());
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, session->_context.theme().colors().pageBackground);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    session->_overlays = std::make_unique<ui::OverlayHost>(&session->_context, &session->_timers, &window);
    session->_services.state = session->_state.get();
    co_return session;
}

void ShotSession::show(QWidget *screen, int width, int height) {
    _window.layout()->addWidget(screen);
    if (height <= 0) {
        // What the layout asks for; pages that scroll inside grow from there (growToContent).
        height = _window.layout()->hasHeightForWidth() ? _window.layout()->totalHeightForWidth(width)
                                                       : _window.layout()->totalSizeHint().height();
    }
    _window.resize(width, std::max(1, height));
    _window.show();
    _window.layout()->activate();
}

int ShotSession::scrolledHeight() const {
    int hidden = 0;
    for (const QAbstractScrollArea *area : _window.findChildren<QAbstractScrollArea *>()) {
        if (area->isVisible() && area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
            hidden = std::max(hidden, area->verticalScrollBar()->maximum());
        }
    }
    return hidden;
}

QCoro::Task<> ShotSession::growToContent() {
    using namespace std::chrono;
    // Pages scroll inside the window; it grows by what their scroll views hide until nothing is hidden
    // (lists lay their rows out later, so each round waits for that first).
    constexpr int kLongest = 32000;
    for (int round = 0; round < 8; ++round) {
        co_await QCoro::sleepFor(milliseconds(30));
        const int hidden = scrolledHeight();
        if (hidden <= 0 || _window.height() >= kLongest) {
            break;
        }
        _window.resize(_window.width(), std::min(kLongest, _window.height() + hidden));
        _window.layout()->activate();
    }
}

bool ShotSession::picturesSettled() const {
    if (ui::StoryPictures::loadsInFlight() > 0) {
        return false;
    }
    for (const ui::NewsImage *image : _window.findChildren<ui::NewsImage *>()) {
        // Pictures load when painted: one out of its scroll view's sight never starts, nor is it in the shot.
        if (image->isVisible() && !image->visibleRegion().isEmpty() && image->isLoading()) {
            return false;
        }
    }
    return true;
}

QCoro::Task<bool> ShotSession::settle(int timeoutMs) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
    int quietRounds = 0;
    while (steady_clock::now() < deadline) {
        // Painting is what asks painted lists for their pictures.
        _window.repaint();
        co_await QCoro::sleepFor(milliseconds(25));
        quietRounds = picturesSettled() ? quietRounds + 1 : 0;
        if (quietRounds >= 3) {
            co_return true;
        }
    }
    co_return false;
}

QImage ShotSession::capture(qreal scale) {
    _window.repaint();
    QScreen *screen = _window.windowHandle() ? _window.windowHandle()->screen() : nullptr;
    if (qFuzzyCompare(scale, 1.0) && screen) {
        // The window as it is shown: its backing store, read back from the screen.
        return screen->grabWindow(_window.winId()).toImage();
    }
    // The offscreen screen keeps logical pixels only: a finer picture is drawn anew, by the same painters
    // under the same application direction.
    QImage image((QSizeF(_window.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(_context.theme().colors().pageBackground);
    _window.render(&image);
    return image;
}

} // namespace quorvane::tools
