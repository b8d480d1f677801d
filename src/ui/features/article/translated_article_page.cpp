#include "ui/features/article/translated_article_page.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "core/theme/story_colors.h"
#include "ui/controls/line_label.h"
#include "ui/controls/progress_spinner.h"
#include "ui/features/article/reading_navigation.h"
#include "ui/features/article/reading_text.h"
#include "ui/features/article/translation_languages.h"
#include "ui/icons/icon.h"
#include "ui/layout/centred_column.h"
#include "ui/lists/page_scroll_area.h"
#include "ui/navigation/page_stack.h"
#include "ui/painting/paint_helpers.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/accent_button.h"
#include "ui/widgets/blocks/soft_icon_button.h"
#include "ui/widgets/blocks/tag_pill.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr int kColumnWidth = 760;
constexpr int kButtonSize = 42;

// The body's start edge, fixed: Latin lines in a right-to-left body start at its right edge too.
Qt::Alignment startOf(Qt::LayoutDirection direction) {
    return (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
}


class Divider : public QWidget {
public:
    Divider(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), _context->theme().colors().line); }

private:
    UiContext *_context;
};

// A tinted box with a sparkle and the note that machine translation is for reference only.
class NoteBox : public QWidget {
public:
    NoteBox(UiContext *context, const QString &text, Qt::LayoutDirection direction, QWidget *parent)
        : QWidget(parent), _context(context) {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(10);
        auto *icon = new Icon(context, QStringLiteral("auto_awesome"), 18, this);
        icon->setColor(context->theme().colors().accent);
        row->addWidget(icon, 0, Qt::AlignTop);
        auto *note = new TextView(context, TextRole::BodySmall, text, this);
        note->setColor(context->theme().colors().muted);
        note->setAlignment(startOf(direction));
        row->addWidget(note, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(_context->theme().colors().accent, 0.08));
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
    }

private:
    UiContext *_context;
};

TextStyle titleStyle(const UiContext &ui, int windowWidth) {
    TextStyle style = ui.textStyle(TextRole::DisplayLarge);
    style.size = windowWidth >= 500 ? 36 : 28;
    style.height = 1.2;
    style.letterSpacing = -0.5;
    style.color = ui.theme().colors().ink;
    return style;
}

TextStyle paragraphStyle(const UiContext &ui, bool first) {
    TextStyle style = ui.textStyle(TextRole::BodyLarge);
    style.size = first ? 16.5 : 16;
    style.height = 1.85;
    style.color = ui.theme().colors().ink;
    return style;
}

} // namespace

TranslatedArticlePage::TranslatedArticlePage(ScreenServices services, NewsArticle article, AppLanguage source,
                                             TranslationLanguage target, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _article(std::move(article)), _source(source),
      _target(std::move(target)) {
    setObjectName(QStringLiteral("translatedArticle"));
    UiContext *ui = _services.ui;
    const L10n l10n = _services.state->l10n();
    const bool chinese = _services.state->language() == AppLanguage::Chinese;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout();
    header->setContentsMargins(12, 10, 12, 10);
    auto *back = new SoftIconButton(ui, QStringLiteral("arrow_back"), [this] { close(); }, kButtonSize,
                                    l10n.t(QStringLiteral("back")), {}, this);
    back->setObjectName(QStringLiteral("back"));
    header->addWidget(back);
    auto *middle = new QVBoxLayout();
    middle->setSpacing(2);
    auto *heading = new LineLabel(ui, {.role = TextRole::TitleMedium, .weight = 800, .tone = LineLabelStyle::Tone::Ink},
                                  l10n.t(QStringLiteral("translation")), this);
    heading->setAlignment(Qt::AlignCenter);
    middle->addWidget(heading);
    auto *targetLine = new LineLabel(ui, {.role = TextRole::BodySmall, .tone = LineLabelStyle::Tone::Muted},
                                     translationDisplayName(_target, chinese) + QStringLiteral(" · ") + _target.code, this);
    targetLine->setAlignment(Qt::AlignCenter);
    targetLine->setObjectName(QStringLiteral("targetLine"));
    middle->addWidget(targetLine);
    header->addLayout(middle, 1);
    header->addSpacing(kButtonSize);
    column->addLayout(header);
    column->addWidget(new Divider(ui, this));

    _body = new QWidget(this);
    _body->setLayoutDirection(_target.rtl ? Qt::RightToLeft : Qt::LeftToRight);
    _states = new QStackedLayout(_body);

    _loadingView = new QWidget(_body);
    auto *loadingColumn = new QVBoxLayout(_loadingView);
    loadingColumn->addStretch();
    loadingColumn->addWidget(new ProgressSpinner(ui, _loadingView), 0, Qt::AlignHCenter);
    auto *translating = new TextView(ui, TextRole::BodyMedium, l10n.t(QStringLiteral("translating")), _loadingView);
    translating->setColor(ui->theme().colors().muted);
    translating->setAlignment(Qt::AlignHCenter);
    loadingColumn->addSpacing(12);
    loadingColumn->addWidget(translating);
    loadingColumn->addStretch();
    _states->addWidget(_loadingView);

    _errorView = new QWidget(_body);
    _errorView->setObjectName(QStringLiteral("errorView"));
    auto *errorColumn = new QVBoxLayout(_errorView);
    errorColumn->setContentsMargins(32, 0, 32, 0);
    errorColumn->setSpacing(14);
    errorColumn->addStretch();
    auto *errorIcon = new Icon(ui, QStringLiteral("translate"), 44, _errorView);
    errorIcon->setColor(QColor::fromRgba(brand::notice));
    errorColumn->addWidget(errorIcon, 0, Qt::AlignHCenter);
    _errorText = new TextView(ui, TextRole::BodyMedium, {}, _errorView);
    _errorText->setAlignment(Qt::AlignHCenter);
    errorColumn->addWidget(_errorText);
    auto *retryButton = new AccentButton(ui, l10n.t(QStringLiteral("retry")), [this] { retry(); }, _errorView);
    retryButton->setObjectName(QStringLiteral("retry"));
    errorColumn->addWidget(retryButton, 0, Qt::AlignHCenter);
    errorColumn->addStretch();
    _states->addWidget(_errorView);

    column->addWidget(_body, 1);
    showState();
    detach(translate(), QStringLiteral("translating a story"));
}

Qt::LayoutDirection TranslatedArticlePage::bodyDirection() const { return _body->layoutDirection(); }

QString TranslatedArticlePage::bodyState() const {
    if (_loading) {
        return QStringLiteral("loading");
    }
    return _translation ? QStringLiteral("content") : QStringLiteral("error");
}

void TranslatedArticlePage::retry() { detach(translate(), QStringLiteral("translating a story")); }

QCoro::Task<> TranslatedArticlePage::translate() {
    QPointer<TranslatedArticlePage> self(this);
    const int run = ++_run;
    _loading = true;
    _error.clear();
    _translation.reset();
    showState();

    const ArticleText text = _article.textFor(_source);
    // textFor falls back to another language when the story lacks the interface's: the service is told
    // the language of the text it is actually given.
    const QString sourceCode = _article.textCodeFor(_source);
    std::optional<ArticleTranslation> result;
    QString error;
    try {
        result = co_await _services.state->translationApi().translateArticle(text.title(), text.summary(), text.paragraphs(),
                                                                              sourceCode, _target.code);
    } catch (const TranslationApiException &e) {
        error = e.message();
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    if (!self || run != _run) {
        co_return;
    }
    _translation = std::move(result);
    _error = error;
    _loading = false;
    showState();
}

void TranslatedArticlePage::showState() {
    if (_loading) {
        _states->setCurrentWidget(_loadingView);
        return;
    }
    if (!_translation) {
        _errorText->setText(_error);
        _states->setCurrentWidget(_errorView);
        return;
    }
    if (_contentView) {
        _states->removeWidget(_contentView);
        _contentView->deleteLater();
    }
    _contentView = buildContent(*_translation);
    _states->addWidget(_contentView);
    _states->setCurrentWidget(_contentView);
}

QWidget *TranslatedArticlePage::buildContent(const ArticleTranslation &translation) {
    UiContext *ui = _services.ui;
    const L10n l10n = _services.state->l10n();
    auto *scroll = new PageScrollArea(ui, _body);
    scroll->setObjectName(QStringLiteral("translationContent"));
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto *pills = new QHBoxLayout();
    pills->setSpacing(8);
    pills->addWidget(new TagPill(ui, {QStringLiteral("Kelvarin"), ui->theme().colors().accent, false, QStringLiteral("translate")}, {}, inner));
    pills->addWidget(new TagPill(ui, {_target.code, ui->theme().colors().accent, false}, {}, inner));
    pills->addStretch();
    column->addLayout(pills);

    _title = new ReadingText(ui, titleStyle(*ui, windowWidthOf(this)), inner);
    _title->setObjectName(QStringLiteral("translatedTitle"));
    _title->setText(translation.title);
    _title->setAlignment(startOf(_body->layoutDirection()));
    column->addWidget(_title);
    if (!translation.summary.isEmpty()) {
        auto *summary = new TextView(ui, TextRole::BodyMedium, translation.summary, inner);
        summary->setColor(ui->theme().colors().muted);
        summary->setAlignment(startOf(_body->layoutDirection()));
        column->addWidget(summary);
    }
    auto *byline = new TextView(ui, TextRole::BodySmall,
                                l10n.t(QStringLiteral("translatedBy")) + QStringLiteral(" · ") + _source.nativeName() +
                                    QStringLiteral(" → ") + _target.nameEn,
                                inner);
    byline->setColor(ui->theme().colors().muted);
    byline->setAlignment(startOf(_body->layoutDirection()));
    column->addWidget(byline);
    column->addWidget(new Divider(ui, inner));
    for (qsizetype i = 0; i < translation.paragraphs.size(); ++i) {
        auto *paragraph = new ReadingText(ui, paragraphStyle(*ui, i == 0), inner);
        paragraph->setText(translation.paragraphs[i]);
        paragraph->setAlignment(startOf(_body->layoutDirection()));
        column->addWidget(paragraph);
    }
    column->addWidget(new NoteBox(ui, l10n.t(QStringLiteral("machineTranslationNote")), _body->layoutDirection(), inner));
    column->addStretch();

    scroll->setWidget(new CentredColumn(inner, kColumnWidth, QMargins(20, 20, 20, 32)));
    return scroll;
}

void TranslatedArticlePage::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (_title) {
        _title->setStyle(titleStyle(*_services.ui, windowWidthOf(this)));
    }
}

void TranslatedArticlePage::close() { closePage(this); }

void TranslatedArticlePage::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), _services.ui->theme().colors().pageBackground);
}

} // namespace quorvane::ui
