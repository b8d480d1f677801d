// The online radio card (and the sidebar's radio item) in its states, in the main shell.

#include "canned_back_end.h"
#include "screen_registry.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/shell/main_shell.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quorvane::tools {

namespace {

// Shows the main shell with the radio off or started, where the canned answer for speech decides
// how far the radio gets. A silent answer keeps it preparing, a body with audio lets it play, and
// a failing status leads to the error state. The answer has to be stored before the radio starts.
const QString kSynthesize = QStringLiteral("/api/v1/tts/synthesize");

QWidget *shellWithRadio(ui::ScreenServices &services, CannedAnswer speech) {
    setCannedAnswer(kSynthesize, speech);
    // Started before the shell exists and not awaited, so the shell is returned at once and
    // follows the radio's state from there.
    detach(services.state->radio().start(), QStringLiteral("Starting the radio for a screenshot"));
    return new ui::MainShell(services);
}

} // namespace

void registerRadioScreens(ScreenRegistry &registry) {
    registry.add("radio.off", "The shell with the radio card off (start button) and the sidebar's radio item",
                 [](ui::ScreenServices &s) { return new ui::MainShell(s); });
    registry.add("radio.preparing", "The radio running while the first story's speech is on its way",
                 [](ui::ScreenServices &s) { return shellWithRadio(s, {.silent = true}); });
    registry.add("radio.playing", "The radio reading the first story, the sidebar's radio item selected",
                 [](ui::ScreenServices &s) {
                     // The audio travels as base64 text inside the JSON: the five bytes of "voice"
                     // become eight characters.
                     const QByteArray body = QJsonDocument(QJsonObject{
                         {"code", 0}, {"data", QJsonObject{{"audio", QString::fromLatin1(QByteArray("voice").toBase64())}}}})
                                                 .toJson(QJsonDocument::Compact);
                     return shellWithRadio(s, {200, body});
                 });
    // The status alone marks the failure; the body is an empty object with no message to show.
    registry.add("radio.error", "The radio after the speech service failed (retry shown)",
                 [](ui::ScreenServices &s) { return shellWithRadio(s, {500, QByteArray("{}")}); });
}

} // namespace quorvane::tools
