// Read aloud on screen: the bar under the reading view in its four states, the full player and the
// settings sheet, over the demo story "global-governance" and a canned speech service.

#include "canned_back_end.h"
#include "screen_registry.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "core/state/read_aloud_controller.h"
#include "ui/features/article/article_screen.h"
#include "ui/widgets/read_aloud/read_aloud_bar.h"
#include "ui/widgets/read_aloud/read_aloud_settings_sheet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace quorvane::tools {

namespace {

// Puts the reading view into a chosen read-aloud state by storing canned service answers, loading
// the demo story into the shared read-aloud controller and, where wanted, starting to read. The
// screen is built last, over a controller that already has its story. Players and settings sheets
// are opened from a zero-delay timer, after the screen has been returned. Answers have to be
// stored before reading or a catalog refresh starts, since those calls ask for them.
const QString kSynthesize = QStringLiteral("/api/v1/tts/synthesize");
const QString kCatalog = QStringLiteral("/api/v1/tts/catalog");

// Wraps a payload the way a successful answer looks: code 0, with the payload under "data".
QByteArray envelope(const QJsonObject &data) {
    return QJsonDocument(QJsonObject{{"code", 0}, {"data", data}}).toJson(QJsonDocument::Compact);
}

void serveSpeech() {
    // The 40960 bytes stand in for a clip and grow to 54616 characters as base64 (13654 groups of
    // four).
    setCannedAnswer(kSynthesize, {200, envelope(QJsonObject{{"audio", QString::fromLatin1(QByteArray(40960, 'a').toBase64())}})});
}

// Labels come in as plain literals, some in Chinese or Arabic. QJsonValue reads a const char* as
// UTF-8, so this source has to stay in that encoding.
QJsonObject voice(const char *id, const char *label, const char *gender, bool official) {
    return QJsonObject{{"id", id}, {"label", label}, {"gender", gender}, {"official", official}};
}

// A catalog of the service: two or three voices per shown language, dialects for Chinese.
void serveCatalog() {
    // Only the Chinese entry below gets these. Mandarin has an empty style while the other two
    // carry "dialect", and defaultDialect has to match one of these ids.
    const QJsonArray dialects{QJsonObject{{"id", "mandarin"}, {"label", QStringLiteral("普通话")}, {"style", ""}},
                              QJsonObject{{"id", "cantonese"}, {"label", QStringLiteral("粤语")}, {"style", "dialect"}},
                              QJsonObject{{"id", "sichuanese"}, {"label", QStringLiteral("四川话")}, {"style", "dialect"}}};
    // In each language defaultVoice repeats the id of the first voice, which is also the one
    // marked official. Renaming a voice means changing both places.
    const QJsonArray languages{
        QJsonObject{{"code", "zh-CN"},
                    {"voices", QJsonArray{voice("zh-bingtang", "冰糖", "female", true), voice("zh-moli", "茉莉", "female", false),
                                          voice("zh-yunfeng", "云峰", "male", false)}},
                    {"defaultVoice", "zh-bingtang"},
                    {"dialects", dialects},
                    {"defaultDialect", "mandarin"}},
        QJsonObject{{"code", "en"},
                    {"voices", QJsonArray{voice("en-mia", "Mia", "female", true), voice("en-leo", "Leo", "male", false)}},
                    {"defaultVoice", "en-mia"}},
        QJsonObject{{"code", "ar"},
                    {"voices", QJsonArray{voice("ar-layla", "ليلى", "female", true), voice("ar-omar", "عمر", "male", false)}},
                    {"defaultVoice", "ar-layla"}}};
    // The default speed of 1.0 has to lie between min and max, here 0.75 and 2.0.
    setCannedAnswer(kCatalog, {200, envelope(QJsonObject{{"enabled", true},
                                                         {"speed", QJsonObject{{"min", 0.75}, {"max", 2.0}, {"default", 1.0}}},
                                                         {"languages", languages}})});
}

// Falls back to the first story of the feed if the repository lacks the demo story. With an empty
// feed, value(0) gives a default-made article and does not fail.
NewsArticle demoStory(const ui::ScreenServices &services) {
    const auto story = services.state->repository().byId(QStringLiteral("global-governance"));
    return story ? *story : services.state->feed().value(0);
}

// The reading view with its story loaded for reading; with `play`, reading starts at once.
ui::ArticleScreen *readingView(ui::ScreenServices &s, bool play) {
    const NewsArticle story = demoStory(s);
    // Loading comes before play(), which takes no story of its own, and uses the app's current
    // language. The same story goes to the screen below, so the bar and the text agree.
    s.state->readAloud().load(story, s.state->language(), false);
    if (play) {
        // Detached, because reading goes on long after the screen has to be returned.
        detach(s.state->readAloud().play(), QStringLiteral("reading in a screenshot"));
    }
    return new ui::ArticleScreen(s, story);
}

// The reading view with the full player open over it.
QWidget *withPlayer(ui::ScreenServices &s, bool play) {
    ui::ArticleScreen *screen = readingView(s, play);
    // Waits for the event loop, so the caller has the screen back, and can have placed it in a
    // window, before the player opens over it. The screen is the timer's context, so nothing runs
    // if it is deleted first.
    QTimer::singleShot(0, screen, [screen] { screen->readAloudBar()->openPlayer(); });
    return screen;
}

} // namespace

void registerReadAloudScreens(ScreenRegistry &registry) {
    registry.add(QStringLiteral("readaloud.bar"), QStringLiteral("The reading view with its read-aloud bar, idle"),
                 [](ui::ScreenServices &s) { return readingView(s, false); });
    registry.add(QStringLiteral("readaloud.bar.preparing"), QStringLiteral("The read-aloud bar while speech is synthesized"),
                 [](ui::ScreenServices &s) {
                     // With no answer coming, play() stays waiting for speech and the bar keeps
                     // its preparing state.
                     setCannedAnswer(kSynthesize, {.silent = true});
                     return readingView(s, true);
                 });
    registry.add(QStringLiteral("readaloud.bar.playing"), QStringLiteral("The read-aloud bar reading, a paragraph highlighted"),
                 [](ui::ScreenServices &s) {
                     // Has to come before readingView, which starts asking for speech when `play`
                     // is true.
                     serveSpeech();
                     return readingView(s, true);
                 });
    registry.add(QStringLiteral("readaloud.bar.error"), QStringLiteral("The read-aloud bar after a failed synthesis"),
                 [](ui::ScreenServices &s) {
                     // The body carries a code and a message of its own next to the HTTP status.
                     // The message is Chinese whatever language the screen is in.
                     setCannedAnswer(kSynthesize, {503, "{\"code\":503,\"message\":\"语音服务暂时不可用\"}"});
                     return readingView(s, true);
                 });
    registry.add(QStringLiteral("readaloud.player"), QStringLiteral("The full read-aloud player, reading"),
                 [](ui::ScreenServices &s) {
                     serveSpeech();
                     return withPlayer(s, true);
                 });
    registry.add(QStringLiteral("readaloud.player.error"), QStringLiteral("The full read-aloud player after a failure"),
                 [](ui::ScreenServices &s) {
                     setCannedAnswer(kSynthesize, {503, "{\"code\":503,\"message\":\"语音服务暂时不可用\"}"});
                     return withPlayer(s, true);
                 });
    registry.add(QStringLiteral("readaloud.settings"), QStringLiteral("The read-aloud settings sheet, the service's catalog"),
                 [](ui::ScreenServices &s) {
                     // Both answers are stored before the refresh, which asks for the catalog
                     // straight away.
                     serveCatalog();
                     serveSpeech();
                     detach(s.state->refreshTtsCatalog(), QStringLiteral("voice catalog"));
                     auto *screen = readingView(s, false);
                     // `s` is captured by value here, since the reference may be gone by the time
                     // the timer fires.
                     QTimer::singleShot(0, screen, [s, screen] {
                         detach(ui::showReadAloudSettings(s, screen), QStringLiteral("read-aloud settings"));
                     });
                     return screen;
                 });
    registry.add(QStringLiteral("readaloud.settings.fallback"), QStringLiteral("The read-aloud settings with the service down"),
                 [](ui::ScreenServices &s) {
                     // Unlike the screen above, this one stores no catalog answer and starts no
                     // refresh, so the sheet is opened without the three languages listed in
                     // serveCatalog.
                     auto *screen = readingView(s, false);
                     QTimer::singleShot(0, screen, [s, screen] {
                         detach(ui::showReadAloudSettings(s, screen), QStringLiteral("read-aloud settings"));
                     });
                     return screen;
                 });
}

} // namespace quorvane::tools
