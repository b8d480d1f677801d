// From play() to the player starting, when the story's audio is already in the disk cache: the cache
// lookup, the file handed to the player and loaded, the rate set and playback started. "Real" uses the
// QtMultimedia player (GStreamer loads and prerolls an MP3); "Fake" the test player, which leaves the
// controller's own share. The goal is under 50 ms.

#include "fake_audio_player.h"
#include "fake_platform.h"

#include "core/async/detach.h"
#include "core/services/tts_cache.h"
#include "core/state/read_aloud_controller.h"
#include "platform/qt_audio_player.h"
#include "platform/qt_http_transport.h"
#include "run_task.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace quorvane;
using namespace std::chrono_literals;

namespace {

// Two seconds of a quiet tone as MP3 when GStreamer's encoder is at hand, else as WAV.
QByteArray speechLikeAudio() {
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.mp3"));
    if (!launcher.isEmpty()) {
        QProcess encoder;
        encoder.start(launcher, {"-q", "audiotestsrc", "num-buffers=86", "volume=0.1", "!", "audioconvert", "!",
                                 "lamemp3enc", "!", "filesink", "location=" + path});
        encoder.waitForFinished(20000);
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.size() > 0) {
            return file.readAll();
        }
    }
    const int rate = 22050;
    QByteArray pcm(rate * 2 * 2, '\0');
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + pcm.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(pcm.size());
    out.writeRawData(pcm.constData(), int(pcm.size()));
    return wav;
}

template <bool real>
void PlayFromCache(benchmark::State &state) {
    testing::FakeFolders folders;
    auto sharedFolders = std::shared_ptr<testing::FakeFolders>(&folders, [](auto *) {});
    // Nothing answers here: a request would fail, so every run must come from the cache.
    TtsApiClient api(QStringLiteral("http://127.0.0.1:9"), {}, std::make_unique<platform::QtHttpTransport>(), 2s);
    testing::FakeAudioPlayers fakes;
    ReadAloudController::PlayerFactory factory =
        real ? ReadAloudController::PlayerFactory([] { return std::make_unique<platform::QtAudioPlayer>(); })
             : fakes.factory();
    ReadAloudController reader(api, factory, sharedFolders);

    const NewsArticle story({.id = "s", .texts = ArticleTexts{{"en", ArticleText({.title = "Title", .paragraphs = {"One sentence."}})}}});
    reader.load(story, AppLanguage::English);
    const QString key = TtsCache::cacheKey("en", reader.voiceKey(), reader.dialectKey(), reader._ttsText());
    TtsCache cache(sharedFolders);
    testing::runTask(cache.write(key, speechLikeAudio()));

    for (auto _ : state) {
        reader.stop();
        QElapsedTimer clock;
        clock.start();
        detach(reader.play(), QStringLiteral("Benchmark reading"));
        while (!reader.playing() && !reader.error() && clock.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (reader.error()) {
            state.SkipWithError(reader.error()->toUtf8().constData());
            break;
        }
    }
    reader.stop();
}

void BM_PlayFromCache_Fake(benchmark::State &state) { PlayFromCache<false>(state); }
void BM_PlayFromCache_Real(benchmark::State &state) { PlayFromCache<true>(state); }

} // namespace

BENCHMARK(BM_PlayFromCache_Fake)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayFromCache_Real)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
