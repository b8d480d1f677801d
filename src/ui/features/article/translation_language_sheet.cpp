#include "ui/features/article/translation_language_sheet.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "core/theme/story_colors.h"
#include "ui/controls/line_label.h"
#include "ui/controls/progress_spinner.h"
#include "ui/features/article/reading_navigation.h"
#include "ui/features/article/translated_article_page.h"
#include "ui/features/article/translation_languages.h"
#include "ui/features/search/search_field.h"
#include "ui/icons/icon.h"
#include "ui/lists/lazy_column.h"
#include "ui/lists/page_scroll_area.h"
#include "ui/navigation/page_stack.h"
#include "ui/overlays/overlay_host.h"
#include "ui/painting/paint_helpers.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/soft_icon_button.h"
#include "ui/widgets/blocks/tap_target.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr int kTileHeight = 64;
constexpr int kLabelHeight = 34;
constexpr int kNoResultsHeight = 96;
constexpr qreal kSheetHeightFraction = 0.9;

// A line of text drawn from the start edge in a font of its own: the section labels' small, bold,
// widely spaced capitals.
class SectionLabel : public QWidget {
public:
    SectionLabel(UiContext *context, QString text, QWidget *parent)
        : QWidget(parent), _context(context), _text(std::move(text)) {
        setFixedHeight(kLabelHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setFont(pixelFont(*_context, 11, 700, 1.2));
        painter.setPen(_context->theme().colors().muted);
        // The alignment is absolute: a painter on a shown widget and one of grab() differ in direction.
        const Qt::Alignment start = layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
        painter.drawText(QRectF(rect()).adjusted(4, 0, -4, -6), start | Qt::AlignAbsolute | Qt::AlignBottom, _text);
    }

private:
    UiContext *_context;
    QString _text;
};

// One language: its code in a narrow column, two lines of names, a right-to-left mark where the
// language is written so, and a chevron.
class LanguageTile : public TapTarget {
public:
    LanguageTile(UiContext *context, const TranslationLanguage &language, bool chineseInterface,
                 std::function<void()> onTap, QWidget *parent)
        : TapTarget(context, parent) {
        setObjectName(QStringLiteral("translation-") + language.code);
        setAccessibleName(language.nameEn);
        setFixedHeight(kTileHeight);
        setOnTap(std::move(onTap));

        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 0, 12, 0);
        row->setSpacing(10);
        auto *code = new LineLabel(context, {.role = TextRole::LabelMedium, .size = 12, .weight = 800,
                                             .tone = LineLabelStyle::Tone::Accent},
                                   language.code, this);
        code->setFixedWidth(48);
        row->addWidget(code);

        auto *names = new QVBoxLayout();
        names->setSpacing(2);
        const QString first = chineseInterface ? language.name : language.nameEn;
        const QString second = chineseInterface ? language.nameEn : language.name;
        names->addStretch();
        names->addWidget(new LineLabel(context, {.role = TextRole::TitleSmall, .size = 15, .weight = 600,
                                                 .tone = LineLabelStyle::Tone::Ink},
                                       first, this));
        names->addWidget(new LineLabel(context, {.role = TextRole::BodySmall, .size = 12,
                                                 .tone = LineLabelStyle::Tone::Muted},
                                       second, this));
        names->addStretch();
        row->addLayout(names, 1);
        if (language.rtl) {
            auto *rtl = new Icon(context, QStringLiteral("format_textdirection_r_to_l"), 18, this);
            rtl->setColor(context->theme().colors().muted);
            row->addWidget(rtl);
        }
        auto *chevron = new Icon(context, QStringLiteral("chevron_right"), 20, this);
        chevron->setColor(context->theme().colors().muted);
        row->addWidget(chevron);
        for (QWidget *child : findChildren<QWidget *>()) {
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }

protected:
    QPainterPath tapShape() const override {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0, 2, 0, -2), 14, 14);
        return path;
    }
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintInk(&painter, withOpacity(context()->theme().colors().accent, 0.10));
    }
};

// The orange notice that the service's list could not be had and the built-in one stands in.
class UnavailableBanner : public QWidget {
public:
    UnavailableBanner(UiContext *context, const QString &text, QWidget *parent) : QWidget(parent), _context(context) {
        setObjectName(QStringLiteral("translationUnavailable"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(8);
        auto *icon = new Icon(context, QStringLiteral("info_outline"), 18, this);
        icon->setColor(QColor::fromRgba(brand::notice));
        row->addWidget(icon, 0, Qt::AlignTop);
        _text = new TextView(context, TextRole::BodySmall, text, this);
        _text->setColor(QColor::fromRgba(brand::notice));
        row->addWidget(_text, 1);
    }
    QString text() const { return _text->text(); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(QColor::fromRgba(brand::notice), 0.12));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    UiContext *_context;
    TextView *_text;
};

} // namespace

TranslationLanguageSheet::TranslationLanguageSheet(ScreenServices services, QWidget *parent)
    : QWidget(parent), _services(std::move(services)) {
    setObjectName(QStringLiteral("translationLanguageSheet"));
    UiContext *ui = _services.ui;
    const AppState &state = *_services.state;
    const L10n l10n = state.l10n();
    const AppLanguage interface = state.language();
    _chineseInterface = interface == AppLanguage::Chinese;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 8, 20, 12);
    column->setSpacing(12);

    auto *header = new QHBoxLayout();
    header->setSpacing(12);
    auto *badge = new QWidget(this);
    badge->setObjectName(QStringLiteral("translateBadge"));
    badge->setFixedSize(42, 42);
    auto *badgeIcon = new Icon(ui, QStringLiteral("translate"), 22, badge);
    badgeIcon->setColor(ui->theme().colors().accent);
    (new QHBoxLayout(badge))->addWidget(badgeIcon, 0, Qt::AlignCenter);
    badge->layout()->setContentsMargins(0, 0, 0, 0);
    header->addWidget(badge);
    auto *titles = new QVBoxLayout();
    titles->setSpacing(2);
    titles->addWidget(new LineLabel(ui, {.role = TextRole::TitleMedium, .size = 18, .weight = 800, .tone = LineLabelStyle::Tone::Ink},
                                    l10n.t(QStringLiteral("translateArticle")), this));
    titles->addWidget(new LineLabel(ui, {.role = TextRole::BodySmall, .tone = LineLabelStyle::Tone::Muted},
                                    l10n.t(QStringLiteral("sourceLanguage")) + QStringLiteral(" · ") + interface.nativeName(),
                                    this));
    header->addLayout(titles, 1);
    auto *close = new SoftIconButton(ui, QStringLiteral("close"), [this] { OverlayHost::dismiss(this); }, 40,
                                     l10n.t(QStringLiteral("close")), {}, this);
    close->setObjectName(QStringLiteral("closeSheet"));
    header->addWidget(close);
    column->addLayout(header);

    _search = new SearchField(ui, this);
    _search->setHint(l10n.t(QStringLiteral("searchLanguage")));
    connect(_search, &SearchField::edited, this, &TranslationLanguageSheet::refresh);
    connect(_search, &SearchField::cleared, this, &TranslationLanguageSheet::refresh);
    column->addWidget(_search);

    _banner = new UnavailableBanner(ui,
                                    l10n.t(QStringLiteral("translationUnavailable")) + QStringLiteral(" · ") +
                                        l10n.t(QStringLiteral("popularLanguages")),
                                    this);
    _banner->hide();
    column->addWidget(_banner);

    _spinner = new ProgressSpinner(ui, this);
    column->addWidget(_spinner, 1, Qt::AlignCenter);

    auto *scroll = new PageScrollArea(ui, this);
    _listPage = scroll;
    auto *content = new QWidget;
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 8);
    _list = new LazyColumn(content);
    contentColumn->addWidget(_list);
    _noResults = new TextView(ui, TextRole::BodyMedium, l10n.t(QStringLiteral("noResults")), content);
    _noResults->setColor(ui->theme().colors().muted);
    _noResults->setAlignment(Qt::AlignHCenter);
    _noResults->setMinimumHeight(kNoResultsHeight);
    contentColumn->addWidget(_noResults);
    contentColumn->addStretch();
    scroll->setWidget(content);
    scroll->hide();
    column->addWidget(scroll, 1);

    detach(load(), QStringLiteral("loading the translation languages"));
}

QSize TranslationLanguageSheet::sizeHint() const {
    // Taller than any window: the sheet always takes the most room it is allowed.
    return {420, 4000};
}

void TranslationLanguageSheet::paintEvent(QPaintEvent *) {
    // The badge's tinted square behind the translate icon.
    if (auto *badge = findChild<QWidget *>(QStringLiteral("translateBadge"))) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(_services.ui->theme().colors().accent, 0.12));
        painter.drawRoundedRect(QRectF(badge->geometry()), 12, 12);
    }
}

QCoro::Task<> TranslationLanguageSheet::load() {
    QPointer<TranslationLanguageSheet> self(this);
    QList<TranslationLanguage> languages;
    QString error;
    try {
        languages = co_await _services.state->translationApi().fetchLanguages();
    } catch (const TranslationApiException &e) {
        error = e.message();
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    if (!self) {
        co_return;
    }
    if (error.isEmpty()) {
        _languages = std::move(languages);
    } else {
        _languages = builtInTranslationLanguages();
        _error = error.isEmpty() ? QStringLiteral("error") : error;
    }
    _loading = false;
    refresh();
}

QList<TranslationLanguage> TranslationLanguageSheet::filtered() const {
    return filterTranslationLanguages(_languages, _services.state->language().code(), _search->text());
}

std::optional<TranslationLanguage> TranslationLanguageSheet::languageFor(const QString &code) const {
    for (const TranslationLanguage &language : _languages) {
        if (language.code == code) {
            return language;
        }
    }
    return std::nullopt;
}

void TranslationLanguageSheet::pick(const TranslationLanguage &language) {
    OverlayHost::close(this, QVariant::fromValue(language));
}

QStringList TranslationLanguageSheet::rows() const { return _rows; }

void TranslationLanguageSheet::refresh() {
    _spinner->setVisible(_loading);
    _listPage->setVisible(!_loading);
    _banner->setVisible(!_loading && failed());
    if (_loading) {
        return;
    }
    _shown = filtered();
    const L10n l10n = _services.state->l10n();
    struct Row {
        QString label;  // a section label, or
        int index = -1; // a language of _shown
    };
    QList<Row> rows;
    const auto section = [&](bool popular, const QString &key) {
        bool labelled = false;
        for (int i = 0; i < _shown.size(); ++i) {
            if (_shown[i].popular != popular) {
                continue;
            }
            if (!labelled) {
                rows.append({l10n.t(key).toUpper(), -1});
                labelled = true;
            }
            rows.append({{}, i});
        }
    };
    section(true, QStringLiteral("popularLanguages"));
    section(false, QStringLiteral("allLanguages"));

    _rows.clear();
    for (const Row &row : rows) {
        _rows.append(row.index < 0 ? QStringLiteral("#") + row.label : _shown[row.index].code);
    }
    if (rows.isEmpty()) {
        _rows.append(QStringLiteral("#none"));
    }
    _noResults->setVisible(rows.isEmpty());

    UiContext *ui = _services.ui;
    const bool chinese = _chineseInterface;
    QPointer<TranslationLanguageSheet> self(this);
    _list->setItems(
        int(rows.size()),
        [=, this](int i) -> QWidget * {
            const Row &row = rows[i];
            if (row.index < 0) {
                return new SectionLabel(ui, row.label, nullptr);
            }
            const TranslationLanguage language = _shown[row.index];
            return new LanguageTile(ui, language, chinese, [self, language] {
                if (self) {
                    self->pick(language);
                }
            }, nullptr);
        },
        [rows](int i, int) { return rows[i].index < 0 ? kLabelHeight : kTileHeight; });
}

QCoro::Task<std::optional<TranslationLanguage>> showTranslationLanguageSheet(ScreenServices services,
                                                                            QPointer<QWidget> from) {
    OverlayHost *host = from ? OverlayHost::of(from) : nullptr;
    if (!host) {
        co_return std::nullopt;
    }
    auto *sheet = new TranslationLanguageSheet(std::move(services));
    const OverlayHost::Result result = co_await host->showSheet(
        sheet, {.owner = from, .maxHeightFraction = kSheetHeightFraction, .dragHandle = true});
    if (!result || !result->canConvert<TranslationLanguage>()) {
        co_return std::nullopt;
    }
    co_return result->value<TranslationLanguage>();
}

QCoro::Task<> openArticleTranslation(ScreenServices services, QPointer<QWidget> from, NewsArticle article) {
    const std::optional<TranslationLanguage> picked = co_await showTranslationLanguageSheet(services, from);
    if (!picked || !from || !from->isVisible()) {
        co_return;
    }
    PageStack *stack = pageStackHolding(from);
    if (!stack) {
        co_return;
    }
    const AppLanguage source = services.state->language();
    co_await stack->push(new TranslatedArticlePage(std::move(services), std::move(article), source, *picked));
}

} // namespace quorvane::ui
