// The reading view and the keyword page, over the demo story "global-governance".

#include "canned_back_end.h"
#include "screen_registry.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/article/article_screen.h"
#include "ui/features/article/article_toolbar.h"
#include "ui/features/article/translated_article_page.h"
#include "ui/features/article/translation_language_sheet.h"
#include "ui/features/article/translation_languages.h"
#include "ui/features/keyword/keyword_screen.h"
#include "ui/features/search/search_field.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>

namespace quorvane::tools {

namespace {

// Builds the reading view, its translation sheet, the translated page and the keyword page, mostly
// over one demo story that falls back to the first of the feed. Network states come from canned
// answers stored before the page that asks for them is made. Sheets are opened from timers after
// their screen has been returned, because they lie over a view that has to exist first. One
// wrapper widget reports the full height of the story so that it can be captured without
// scrolling.
NewsArticle demoStory(const ui::ScreenServices &services) {
    const auto story = services.state->repository().byId(QStringLiteral("global-governance"));
    return story ? *story : services.state->feed().value(0);
}

// The reading view at its whole length: as tall as the story needs at the width, so nothing scrolls
// (for --height full).
class FullLengthArticle : public QWidget {
public:
    // No layout of its own: a parent layout asks a widget's layout, not the widget, for its height.
    explicit FullLengthArticle(ui::ArticleScreen *screen) : _screen(screen) {
        // Reparenting hands ownership to this widget: Qt deletes the screen with it, so the raw
        // pointer kept below needs no delete.
        screen->setParent(this);
        // A visible bar would take width from the text, and the height worked out for the full
        // width would no longer fit.
        screen->scrollArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // The flag is set in the policy as well as in the override below, so whoever asks the
        // policy or the widget gets the same answer.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // Relies on the screen having an ArticleToolbar among its children. With a toolbar hint of
        // 48 and a story 1800 tall at this width, the result is 48 + 3 + 1800 = 1851.
        const int toolbar = _screen->findChild<ui::ArticleToolbar *>()->sizeHint().height() + 3;
        return toolbar + _screen->scrollArea()->widget()->heightForWidth(width);
    }

protected:
    // Since there is no layout, nobody else sizes the screen; without this it would keep its old
    // geometry when the wrapper grows.
    void resizeEvent(QResizeEvent *) override { _screen->setGeometry(rect()); }

private:
    ui::ArticleScreen *_screen;
};

// Languages other than Chinese and Arabic get the English keyword.
QString keywordFor(AppLanguage language) {
    if (language == AppLanguage::Chinese) {
        return QStringLiteral("中国");
    }
    return language == AppLanguage::Arabic ? QStringLiteral("بكين") : QStringLiteral("China");
}

const QString kLanguagesPath = QStringLiteral("/api/v1/translation/languages");
const QString kTranslationPath = QStringLiteral("/api/v1/translation/article");

// Code 0 marks success; the failing answers further down are written out by hand with their own
// code.
QByteArray envelope(const QJsonObject &data) {
    return QJsonDocument(QJsonObject{{"code", 0}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// The service's list: the built-in languages as the service would send them.
void scriptLanguages() {
    // Built from the app's own list, so the codes offered here are the same ones translatedPage
    // looks up.
    QJsonArray languages;
    for (const TranslationLanguage &language : ui::builtInTranslationLanguages()) {
        languages.append(QJsonObject{{"code", language.code}, {"name", language.name}, {"nameEn", language.nameEn},
                                     {"popular", language.popular}, {"rtl", language.rtl}});
    }
    setCannedAnswer(kLanguagesPath, {200, envelope(QJsonObject{{"languages", languages}})});
}

// The reading view with the translation sheet opening over it; `then` runs on the sheet once it is there.
QWidget *articleWithTranslationSheet(ui::ScreenServices &s, std::function<void(ui::TranslationLanguageSheet *)> then = {}) {
    auto *screen = new ui::ArticleScreen(s, demoStory(s));
    // translate() is put off until the event loop runs, when the screen has been returned and can
    // be in a window for the sheet to cover.
    QTimer::singleShot(0, screen, [screen, then] {
        screen->translate();
        if (then) {
            // Gives the sheet 50 ms to be created. The search starts at the window because the
            // sheet need not be a child of the screen, and if none is found `then` is skipped.
            QTimer::singleShot(50, screen, [screen, then] {
                if (auto *sheet = screen->window()->findChild<ui::TranslationLanguageSheet *>()) {
                    then(sheet);
                }
            });
        }
    });
    return screen;
}

// The translated page into `code` (Urdu or Arabic are written right to left), in the state the answer
// scripted leaves it.
QWidget *translatedPage(ui::ScreenServices &s, const QString &code, CannedAnswer answer) {
    // Stored before the page is made at the end, so its request meets this answer.
    setCannedAnswer(kTranslationPath, std::move(answer));
    // The starting value is what remains if no language has the wanted code: the first built-in
    // one, or a default-made one if the list is empty. The loop does not stop at a match, so a
    // later duplicate would win.
    TranslationLanguage target = ui::builtInTranslationLanguages().value(0);
    for (const TranslationLanguage &language : ui::builtInTranslationLanguages()) {
        if (language.code == code) {
            target = language;
        }
    }
    return new ui::TranslatedArticlePage(s, demoStory(s), s.state->language(), target);
}

// Holds text alone and no direction; right-to-left comes from the target language passed to the
// page.
CannedAnswer urduTranslation() {
    return {200, envelope(QJsonObject{
                     {"title", QStringLiteral("عالمی حکمرانی پر نئی بات چیت کا آغاز")},
                     {"summary", QStringLiteral("رہنماؤں نے کثیرالجہتی تعاون کو مضبوط بنانے پر اتفاق کیا۔")},
                     {"paragraphs", QJsonArray{QStringLiteral("اجلاس میں درجنوں ممالک کے نمائندوں نے شرکت کی اور ترقی، "
                                                              "آب و ہوا اور تجارت پر تبادلہ خیال کیا۔"),
                                               QStringLiteral("ماہرین کا کہنا ہے کہ یہ بات چیت آنے والے برسوں کے لیے "
                                                              "اہم سمت متعین کرے گی۔")}}})};
}

} // namespace

void registerReadingScreens(ScreenRegistry &registry) {
    registry.add(QStringLiteral("article"), QStringLiteral("The reading view as a page of its own"),
                 [](ui::ScreenServices &s) { return new ui::ArticleScreen(s, demoStory(s)); });
    registry.add(QStringLiteral("article.full"), QStringLiteral("The reading view at its whole length (use --height full)"),
                 [](ui::ScreenServices &s) { return new FullLengthArticle(new ui::ArticleScreen(s, demoStory(s))); });
    registry.add(QStringLiteral("article.embedded"), QStringLiteral("The reading view inside the shell, with its breadcrumb"),
                 [](ui::ScreenServices &s) {
                     // The back handler does nothing, as there is no page to return to in a
                     // screenshot.
                     return new ui::ArticleScreen(s, demoStory(s), {.embedded = true, .onBack = [] {}});
                 });
    registry.add(QStringLiteral("article.share"), QStringLiteral("The reading view with its share sheet open"),
                 [](ui::ScreenServices &s) {
                     auto *screen = new ui::ArticleScreen(s, demoStory(s));
                     // share() is a coroutine and is detached, so the timer callback does not wait
                     // for the sheet to be closed.
                     QTimer::singleShot(0, screen, [screen] { detach(screen->share(), QStringLiteral("share sheet")); });
                     return screen;
                 });
    registry.add(QStringLiteral("translation.sheet"), QStringLiteral("The translation sheet over the reading view, the service's list"),
                 [](ui::ScreenServices &s) {
                     scriptLanguages();
                     return articleWithTranslationSheet(s);
                 });
    // No language answer is stored here, in contrast to translation.sheet, and that difference
    // alone brings up the built-in list and the banner.
    registry.add(QStringLiteral("translation.banner"), QStringLiteral("The translation sheet with the service down: built-in list and banner"),
                 [](ui::ScreenServices &s) { return articleWithTranslationSheet(s); });
    registry.add(QStringLiteral("translation.search"), QStringLiteral("The translation sheet searching for \"chi\""),
                 [](ui::ScreenServices &s) {
                     scriptLanguages();
                     return articleWithTranslationSheet(s, [](ui::TranslationLanguageSheet *sheet) {
                         // Text set from code does not raise QLineEdit's textEdited signal, so the
                         // field's edited signal is sent by hand on the next line. The text goes
                         // in first, so the field shows what the list is filtered by.
                         sheet->searchField()->lineEdit()->setText(QStringLiteral("chi"));
                         emit sheet->searchField()->edited(QStringLiteral("chi"));
                     });
                 });
    // The silent answer never completes the translation, which holds the page in its loading
    // state.
    registry.add(QStringLiteral("translation.loading"), QStringLiteral("The translated page (Urdu) while the service works"),
                 [](ui::ScreenServices &s) { return translatedPage(s, QStringLiteral("ur"), {.silent = true}); });
    registry.add(QStringLiteral("translation.error"), QStringLiteral("The translated page (Urdu) after a failure"),
                 [](ui::ScreenServices &s) {
                     // Status and body code are both 429, and the message is Chinese although the
                     // page is for Urdu.
                     return translatedPage(s, QStringLiteral("ur"), {429, "{\"code\":429,\"message\":\"翻译额度已用完\"}"});
                 });
    registry.add(QStringLiteral("translation.page"), QStringLiteral("The translated page into Urdu, right to left"),
                 [](ui::ScreenServices &s) { return translatedPage(s, QStringLiteral("ur"), urduTranslation()); });
    registry.add(QStringLiteral("translation.page.fr"), QStringLiteral("The translated page into French"),
                 [](ui::ScreenServices &s) {
                     // The summary is an empty string, so this page also shows the layout without
                     // one, and with a single paragraph. French runs left to right, the
                     // counterpart of the Urdu page.
                     return translatedPage(s, QStringLiteral("fr"),
                                           {200, envelope(QJsonObject{
                                                     {"title", QStringLiteral("Nouvelles discussions sur la gouvernance mondiale")},
                                                     {"summary", QString()},
                                                     {"paragraphs", QJsonArray{QStringLiteral("Des représentants de dizaines de pays se sont réunis.")}}})});
                 });
    registry.add(QStringLiteral("keyword"), QStringLiteral("The keyword page (China, 中国, بكين by language)"),
                 [](ui::ScreenServices &s) { return new ui::KeywordScreen(s, keywordFor(s.state->language())); });
    // The keyword is the same in each language, unlike the one above, since it is meant to match
    // nothing.
    registry.add(QStringLiteral("keyword.empty"), QStringLiteral("The keyword page of a keyword no story mentions"),
                 [](ui::ScreenServices &s) { return new ui::KeywordScreen(s, QStringLiteral("Atlantis")); });
}

} // namespace quorvane::tools
