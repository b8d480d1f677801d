#include "ui/features/article/article_screen.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "core/state/read_aloud_controller.h"
#include "ui/features/article/article_actions.h"
#include "ui/features/article/article_body.h"
#include "ui/features/article/article_heading.h"
#include "ui/features/article/article_picture.h"
#include "ui/features/article/article_toolbar.h"
#include "ui/features/article/comments_card.h"
#include "ui/features/article/paragraph_block.h"
#include "ui/widgets/blocks/tag_pill.h"
#include "ui/features/article/translation_card.h"
#include "ui/features/article/translation_language_sheet.h"
#include "ui/features/profile/sign_in_sheet.h"
#include "ui/features/article/prev_next.h"
#include "ui/features/article/progress_line.h"
#include "ui/features/article/reading_column.h"
#include "ui/features/article/reading_navigation.h"
#include "ui/features/article/related_section.h"
#include "ui/features/article/share_link.h"
#include "ui/features/article/share_sheet.h"
#include "ui/features/article/source_address.h"
#include "ui/features/article/source_notice.h"
#include "ui/features/article/story_neighbours.h"
#include "ui/features/article/story_pdf_actions.h"
#include "ui/features/article/tags_block.h"
#include "ui/widgets/thin_scroll_bar.h"
#include "ui/features/keyword/keyword_screen.h"
#include "ui/navigation/page_stack.h"
#include "ui/overlays/overlay_host.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/ads/ad_card.h"
#include "ui/widgets/ads/ad_details.h"
#include "ui/widgets/read_aloud/read_aloud_bar.h"
#include "ui/widgets/read_aloud/read_aloud_settings_sheet.h"

#include <QDebug>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace quorvane::ui {

namespace {

// The print and export buttons need a window at least this wide.
constexpr int kPdfActionsWidth = 900;

} // namespace

ArticleScreen::ArticleScreen(ScreenServices services, NewsArticle article, Options options, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _article(std::move(article)), _options(std::move(options)) {
    setObjectName(QStringLiteral("article:") + _article.id());
    build();
    refresh();
    connect(_services.state, &AppState::changed, this, &ArticleScreen::refresh);
    connect(_services.ui, &UiContext::changed, this, qOverload<>(&QWidget::update));
    ReadAloudController *reader = &_services.state->readAloud();
    _reader = reader;
    connect(reader, &ReadAloudController::changed, this, &ArticleScreen::followReading);
    followReading();
}

bool ArticleScreen::hasBackButton() const { return _toolbar && _toolbar->backButton() != nullptr; }

bool ArticleScreen::hasBackAction() const { return _options.onBack || !_options.embedded; }

void ArticleScreen::setOnBack(std::function<void()> onBack) {
    _options.onBack = std::move(onBack);
    _toolbar->setBack(hasBackAction() ? std::function<void()>([this] { goBack(); }) : std::function<void()>());
    _toolbar->setTexts(_services.state->l10n(), _article.textFor(_services.state->language()).title());
}

ArticleScreen::~ArticleScreen() {
    if (auto *reader = qobject_cast<ReadAloudController *>(_reader.data())) {
        reader->pause();
    }
}

void ArticleScreen::build() {
    UiContext *ui = _services.ui;
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    ArticleToolbar::Actions actions;
    if (hasBackAction()) {
        actions.back = [this] { goBack(); };
    }
    actions.translate = [this] { translate(); };
    actions.print = [this] { detach(printArticle(), QStringLiteral("printing a story")); };
    actions.exportPdf = [this] { detach(exportPdf(), QStringLiteral("exporting a story as PDF")); };
    actions.bookmark = [this] { toggleBookmark(); };
    actions.share = [this] { detach(share(), QStringLiteral("share sheet")); };
    _toolbar = new ArticleToolbar(ui, _options.embedded, std::move(actions), this);
    root->addWidget(_toolbar);
    _progressLine = new ProgressLine(ui, this);
    root->addWidget(_progressLine);

    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _scroll->viewport()->setAutoFillBackground(false);
    useThinScrollBar(_scroll->verticalScrollBar(), ui);
    root->addWidget(_scroll, 1);

    _column = new ReadingColumn();
    _column->setAutoFillBackground(false);
    _heading = new ArticleHeading(ui);
    _heading->listenPill()->setOnTap([this] { listen(); });
    _column->addSection(_heading, 0);
    _picture = new ArticlePicture(ui, _services.images);
    _column->addSection(_picture, 22);
    _sourceLine = new TextView(ui, TextRole::BodySmall, QString());
    _sourceLine->setStartAlignedToView(true); // a Latin source in a right-to-left view starts at the right
    _column->addSection(_sourceLine, 10);
    _body = new ArticleBody(ui, _services.images);
    connect(_body, &ArticleBody::keywordActivated, this, &ArticleScreen::openKeyword);
    connect(_body, &ArticleBody::adTapped, this, [this] {
        detach(showAdDetails(this, _services.ui, _services.images, _body->adCard()->creative()),
               QStringLiteral("Showing an advertisement"));
    });
    connect(_body, &ArticleBody::paragraphTapped, this, &ArticleScreen::readFromParagraph);
    _column->addSection(_body, 22);
    _notice = new SourceNotice(ui);
    _column->addSection(_notice, 26);
    _tags = new TagsBlock(ui, [this](const QString &tag) { openTag(tag); });
    _column->addSection(_tags, 26);
    _translationCard = new TranslationCard(ui, [this] { translate(); });
    _column->addSection(_translationCard, 22);
    _actions = new ArticleActions(ui, [this] { toggleBookmark(); },
                                  [this] { detach(share(), QStringLiteral("share sheet")); });
    _column->addSection(_actions, 26);
    _related = new RelatedSection(_services, [this](const NewsArticle &story) { openRelated(story); });
    _column->addSection(_related, 32);
    _comments = new CommentsCard(_services, _article, [this] { signInToComment(); });
    _column->addSection(_comments, 28);
    _prevNext = new PrevNextCards(ui, [this](const NewsArticle &story) { openRelated(story); });
    _column->addSection(_prevNext, 28);
    _scroll->setWidget(_column);

    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &ArticleScreen::onScroll);

    // Its actions follow the feed (refresh).
    _readAloudBar = new ReadAloudBar(_services, _article, {}, this);
    root->addWidget(_readAloudBar);
}

// Brings every section up to date with the state. Each section compares what it is given with what it
// shows, so a change elsewhere in the state (a bookmark, a search) leaves the body and lists alone.
void ArticleScreen::refresh() {
    const AppState &state = *_services.state;
    const AppLanguage language = state.language();
    const L10n l10n = state.l10n();
    const ArticleText &text = _article.textFor(language);
    const bool bookmarked = state.isBookmarked(_article.id());

    _toolbar->setTexts(l10n, text.title());
    _toolbar->setBookmarked(bookmarked);
    _heading->setStory(_article, language, l10n, state.isOffline(_article.id()));
    _picture->setStory(_article, text.title());
    _sourceLine->setText(_article.source() + QStringLiteral(" · Quorvane ") + language.shortLabel());
    _body->setParagraphs(text.paragraphs());
    _body->setAdCreative(state.repository().adFor(1, language.code()));
    _notice->setSource(l10n, _article.source());
    _tags->setTags(l10n, text.tags());
    _translationCard->setTexts(l10n);
    _actions->setState(l10n, bookmarked);
    _related->setStories(state.relatedFor(_article), l10n);
    _comments->refresh();
    const StoryNeighbours neighbours = neighboursIn(state.repository().feed(language), _article.id());
    _prevNext->setNeighbours(neighbours, language, l10n);

    ReadAloudActions readAloud;
    readAloud.configure = [this] {
        detach(showReadAloudSettings(_services, QPointer<QWidget>(this)), QStringLiteral("read-aloud settings"));
    };
    // The neighbour is looked up again when the action runs: the feed may have changed meanwhile.
    if (neighbours.previous) {
        readAloud.previous = [this] {
            if (const std::optional<NewsArticle> story = previous()) {
                openRelated(*story);
            }
        };
    }
    if (neighbours.next) {
        readAloud.next = [this] {
            if (const std::optional<NewsArticle> story = next()) {
                openRelated(*story);
            }
        };
    }
    _readAloudBar->setActions(std::move(readAloud));
    syncReadingLanguage();
}

bool ArticleScreen::readingThisStory() const {
    const ReadAloudController &reader = _services.state->readAloud();
    return reader.article() && reader.article()->id() == _article.id();
}

void ArticleScreen::followReading() {
    const ReadAloudController &reader = _services.state->readAloud();
    const int active = reader.playing() && readingThisStory() ? reader.activeParagraph() : -1;
    _body->setHighlightedParagraph(active);
    if (active >= 0 && active != _shownParagraph && active < _body->paragraphBlocks().size() && isVisible()) {
        _scroll->ensureWidgetVisible(_body->paragraphBlocks()[active], 0, _scroll->viewport()->height() / 4);
    }
    _shownParagraph = active;
    syncReadingLanguage();
}

// When the reader changes the interface language while this story is loaded for reading, it is loaded
// again in the new language (after the frame, and only if it still differs then).
void ArticleScreen::syncReadingLanguage() {
    const ReadAloudController &reader = _services.state->readAloud();
    if (_languageSyncPending || !readingThisStory() || reader.language() == _services.state->language()) {
        return;
    }
    _languageSyncPending = true;
    QTimer::singleShot(0, this, [this] {
        _languageSyncPending = false;
        ReadAloudController &reader = _services.state->readAloud();
        if (isVisible() && readingThisStory() && reader.language() != _services.state->language()) {
            reader.load(_article, _services.state->language(), false);
        }
    });
}

void ArticleScreen::readFromParagraph(int index) {
    ReadAloudController &reader = _services.state->readAloud();
    if (!readingThisStory()) {
        reader.load(_article, _services.state->language(), false);
    }
    // A story not started yet has no parts to seek among: reading starts first, and the seek then moves
    // it to the paragraph (otherwise the first part would begin at the start again).
    if (!reader.playing() && !reader.preparing()) {
        detach(reader.play(), QStringLiteral("reading a story aloud"));
    }
    reader.seekToParagraph(index);
    if (!reader.playing() && !reader.preparing()) {
        detach(reader.play(), QStringLiteral("reading a story aloud"));
    }
}

void ArticleScreen::listen() {
    ReadAloudController &reader = _services.state->readAloud();
    if (!readingThisStory()) {
        reader.load(_article, _services.state->language(), false);
    }
    reader.toggle();
}

std::optional<NewsArticle> ArticleScreen::previous() const {
    const AppState &state = *_services.state;
    return neighboursIn(state.repository().feed(state.language()), _article.id()).previous;
}

std::optional<NewsArticle> ArticleScreen::next() const {
    const AppState &state = *_services.state;
    return neighboursIn(state.repository().feed(state.language()), _article.id()).next;
}

void ArticleScreen::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    watchWindow();
}

// The title size, the picture's shape and the routing follow the window's width, so the view watches
// the window it is in (which changes when a page stack adopts it).
void ArticleScreen::watchWindow() {
    QWidget *current = window();
    if (current != _watchedWindow) {
        if (_watchedWindow) {
            _watchedWindow->removeEventFilter(this);
        }
        _watchedWindow = current;
        current->installEventFilter(this);
    }
    applyWindowWidth();
}

bool ArticleScreen::eventFilter(QObject *watched, QEvent *event) {
    if (watched == _watchedWindow && event->type() == QEvent::Resize) {
        applyWindowWidth();
    }
    return QWidget::eventFilter(watched, event);
}

void ArticleScreen::applyWindowWidth() {
    const int width = windowWidthOf(this);
    if (width == _windowWidth) {
        return;
    }
    _windowWidth = width;
    const bool narrow = width < kDesktopWidth;
    _heading->setWindowWidth(width);
    _picture->setNarrow(narrow);
    _column->setSidePadding(narrow ? 18 : 32);
    _toolbar->setPdfActionsVisible(width >= kPdfActionsWidth);
}

void ArticleScreen::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), _services.ui->theme().colors().pageBackground);
    if (!_painted) {
        _painted = true;
        QTimer::singleShot(0, this, &ArticleScreen::afterFirstFrame);
    }
}

void ArticleScreen::afterFirstFrame() {
    if (!isVisible()) {
        return;
    }
    if (!readingThisStory()) {
        _services.state->readAloud().load(_article, _services.state->language(), false);
    }
    detach(_services.state->cacheCurrentArticle(_article), QStringLiteral("Keeping an offline copy"));
}

void ArticleScreen::onScroll() {
    // Long texts grow as they are read: keep three screens laid out below the one shown.
    const QWidget *viewport = _scroll->viewport();
    _body->showUpTo(_body->mapFrom(viewport, QPoint(0, viewport->height())).y() + 3 * viewport->height());
    const QScrollBar *bar = _scroll->verticalScrollBar();
    const std::optional<ReadingProgress::Report> report = _progress.scrolled(bar->value(), bar->maximum());
    _progressLine->setValue(_progress.value());
    if (report) {
        detach(_services.state->contentApi().recordReading(_article.id(), report->percent, report->completed),
               QStringLiteral("reading report"));
    }
}

void ArticleScreen::goBack() {
    if (_options.onBack) {
        _options.onBack();
        return;
    }
    PageStack *stack = pageStackHolding(this);
    if (isPoppablePage(stack, this)) {
        detach(stack->pop(), QStringLiteral("closing the reading page"));
    }
}

void ArticleScreen::openRelated(const NewsArticle &story) {
    AppState &state = *_services.state;
    state.recordHistory(story.id());
    if (windowWidthOf(this) >= kDesktopWidth) {
        state.openArticle(story, false);
        return;
    }
    PageStack *stack = pageStackHolding(this);
    if (!stack) {
        qWarning() << "The reading view has no page stack to open" << story.id() << "on";
        return;
    }
    auto *page = new ArticleScreen(_services, story);
    // A reading page of its own gives way to the next story; the mobile shell's story view stays below it.
    const bool replace = !_options.embedded && !_options.onBack && isPoppablePage(stack, this);
    detach(replace ? stack->replace(page) : stack->push(page), QStringLiteral("opening a story"));
}

void ArticleScreen::openKeyword(const QString &keyword) {
    PageStack *stack = pageStackHolding(this);
    if (!stack) {
        qWarning() << "The reading view has no page stack for the keyword page";
        return;
    }
    detach(stack->push(new KeywordScreen(_services, keyword)), QStringLiteral("opening a keyword"));
}

void ArticleScreen::openTag(const QString &tag) {
    AppState &state = *_services.state;
    state.setQuery(tag);
    state.commitSearch(tag);
    state.setSection(2);
}

void ArticleScreen::signInToComment() {
    detach(showSignInSheet(_services, QPointer<QWidget>(this)), QStringLiteral("Signing in to comment"));
}

void ArticleScreen::translate() {
    detach(openArticleTranslation(_services, QPointer<QWidget>(this), _article), QStringLiteral("translating a story"));
}

void ArticleScreen::toggleBookmark() {
    AppState &state = *_services.state;
    state.toggleBookmark(_article.id());
    const L10n l10n = state.l10n();
    showSnack(l10n.t(state.isBookmarked(_article.id()) ? QStringLiteral("savedToast") : QStringLiteral("removedToast")),
              2s);
}

QCoro::Task<> ArticleScreen::share() {
    OverlayHost *host = OverlayHost::of(this);
    if (!host) {
        co_return;
    }
    AppState &state = *_services.state;
    const L10n l10n = state.l10n();
    QPointer<ArticleScreen> self(this);
    QPointer<OverlayHost> hostGuard(host);
    auto *sheet = new ShareSheet(_services.ui, l10n, storyShareLink(state.language(), _article.id()),
                                 state.platform().clipboard.get());
    const OverlayHost::Result choice = co_await host->showSheet(sheet, {.owner = this});
    if (!choice) {
        co_return;
    }
    const QString picked = choice->toString();
    if (picked == QLatin1StringView(ShareSheet::kCopied)) {
        if (hostGuard) {
            hostGuard->showSnackBar(l10n.t(QStringLiteral("linkCopied")));
        }
    } else if (picked == QLatin1StringView(ShareSheet::kViewOriginal) && self) {
        self->openSource();
    }
}

void ArticleScreen::openSource() {
    AppState &state = *_services.state;
    const L10n l10n = state.l10n();
    switch (openSourceAddress(state.platform().urlOpener.get(), _article.sourceUrl())) {
    case SourceOpening::Opened:
        break;
    case SourceOpening::NotOpened:
        showSnack(l10n.t(QStringLiteral("comingSoon")), kSnackBarDuration);
        break;
    case SourceOpening::Failed:
        showSnack(l10n.t(QStringLiteral("copyLink")), kSnackBarDuration);
        break;
    }
}

QCoro::Task<> ArticleScreen::exportPdf() {
    QPointer<ArticleScreen> self(this);
    QPointer<OverlayHost> host(OverlayHost::of(this));
    const AppState &state = *_services.state;
    const std::optional<QString> message = co_await StoryPdfActions::exportPdf(_article, state.language(), state.platform());
    if (message && self && self->isVisible() && host) {
        host->showSnackBar(*message);
    }
}

QCoro::Task<> ArticleScreen::printArticle() {
    QPointer<ArticleScreen> self(this);
    QPointer<OverlayHost> host(OverlayHost::of(this));
    const AppState &state = *_services.state;
    const std::optional<QString> message =
        co_await StoryPdfActions::printArticle(_article, state.language(), state.platform());
    if (message && self && self->isVisible() && host) {
        host->showSnackBar(*message);
    }
}

void ArticleScreen::showSnack(const QString &text, std::chrono::milliseconds duration) {
    if (OverlayHost *host = OverlayHost::of(this)) {
        host->showSnackBar(text, duration);
    }
}

} // namespace quorvane::ui
