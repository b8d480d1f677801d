#pragma once

#include "core/services/translation_api.h"
#include "ui/screen_services.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <optional>

namespace quorvane {
class NewsArticle;
}

namespace quorvane::ui {

class LazyColumn;
class LineLabel;
class ProgressSpinner;
class SearchField;
class TextView;

// The sheet where the reader picks the language to translate a story into. It asks the translation
// service for its languages once when it opens; when that fails it offers the built-in list and says
// so in an orange banner. A search field filters the list by code and names. A tap on a language closes
// the sheet with that language (as a QVariant holding its code; see picked()).
class TranslationLanguageSheet : public QWidget {
    Q_OBJECT
public:
    explicit TranslationLanguageSheet(ScreenServices services, QWidget *parent = nullptr);

    bool loading() const { return _loading; }
    bool failed() const { return !_error.isEmpty(); }
    const QList<TranslationLanguage> &languages() const { return _languages; }
    // What the list shows for the search field's text.
    QList<TranslationLanguage> filtered() const;
    SearchField *searchField() const { return _search; }
    // The language a closing result names, among those the sheet holds.
    std::optional<TranslationLanguage> languageFor(const QString &code) const;
    // The rows as they are listed: section labels and languages by code ("#popular", "fr", …), or
    // "#none" for the no-results line.
    QStringList rows() const;
    // Closes the sheet with `language`, as a tap on its tile does.
    void pick(const TranslationLanguage &language);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> load();
    void refresh();

    ScreenServices _services;
    bool _chineseInterface;
    bool _loading = true;
    QList<TranslationLanguage> _languages;
    QString _error;
    QList<TranslationLanguage> _shown;

    SearchField *_search;
    QWidget *_banner;
    ProgressSpinner *_spinner;
    QWidget *_listPage;
    LazyColumn *_list;
    TextView *_noResults;
    QStringList _rows;
};

// Shows the sheet over the window of `from` and gives the language picked, or none when the sheet was
// closed without a pick (or `from` has gone).
QCoro::Task<std::optional<TranslationLanguage>> showTranslationLanguageSheet(ScreenServices services,
                                                                            QPointer<QWidget> from);

// Lets the reader pick a language and, when one was picked and `from` is still shown, pushes the
// translated page of `article` on the nearest page stack.
QCoro::Task<> openArticleTranslation(ScreenServices services, QPointer<QWidget> from, NewsArticle article);

} // namespace quorvane::ui
