#pragma once

#include "core/models/app_language.h"
#include "core/models/news.h"
#include "core/services/translation_api.h"
#include "ui/screen_services.h"

#include <QWidget>

#include <QCoroTask>

#include <optional>

class QStackedLayout;

namespace quorvane::ui {

class ReadingText;
class SoftIconButton;
class TextView;

// A full-screen page with a story translated into `target`: it asks the translation service when it
// opens and again on each retry. The body (spinner, error and text alike) is laid out right to left
// when the target language is written so, whatever the interface's direction. Pushed on a PageStack;
// its back button pops it. A translation that arrives after the page has closed is dropped.
class TranslatedArticlePage : public QWidget {
    Q_OBJECT
public:
    TranslatedArticlePage(ScreenServices services, NewsArticle article, AppLanguage source, TranslationLanguage target,
                          QWidget *parent = nullptr);

    bool loading() const { return _loading; }
    const QString &error() const { return _error; }
    const std::optional<ArticleTranslation> &translation() const { return _translation; }
    const TranslationLanguage &target() const { return _target; }
    // The direction of the body under the header.
    Qt::LayoutDirection bodyDirection() const;
    // What the body shows: "loading", "error" or "content".
    QString bodyState() const;

    // Asks the service again (the error view's retry).
    void retry();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> translate();
    void showState();
    QWidget *buildContent(const ArticleTranslation &translation);
    void close();

    ScreenServices _services;
    NewsArticle _article;
    AppLanguage _source;
    TranslationLanguage _target;
    bool _loading = true;
    QString _error;
    std::optional<ArticleTranslation> _translation;
    int _run = 0; // the latest request; older answers are dropped

    QWidget *_body;
    QStackedLayout *_states;
    QWidget *_loadingView;
    QWidget *_errorView;
    TextView *_errorText;
    QWidget *_contentView = nullptr;
    ReadingText *_title = nullptr;
};

} // namespace quorvane::ui
