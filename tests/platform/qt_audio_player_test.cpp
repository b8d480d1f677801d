#include "platform/qt_audio_player.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

#include <cmath>
#include <exception>
#include <optional>

using namespace quorvane::platform;
using namespace std::chrono_literals;

namespace {

// A mono 16-bit PCM WAV file with a quiet tone of the given length.
QByteArray toneWav(int milliseconds, int sampleRate = 22050) {
    const int samples = sampleRate * milliseconds / 1000;
    QByteArray pcm;
    pcm.reserve(samples * 2);
    for (int i = 0; i < samples; ++i) {
        const qint16 value = qint16(2000 * std::sin(2 * M_PI * 440.0 * i / sampleRate));
        pcm.append(char(value & 0xff));
        pcm.append(char((value >> 8) & 0xff));
    }
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + pcm.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(sampleRate) << quint32(sampleRate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(pcm.size());
    out.writeRawData(pcm.constData(), int(pcm.size()));
    return wav;
}

// Runs a load to its end on the event loop; the error text, or none when it loaded.
std::optional<QString> load(QCoro::Task<> task) {
    std::optional<QString> error;
    bool done = false;
    [](QCoro::Task<> task, std::optional<QString> &error, bool &done) -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (const AudioPlayerException &e) {
            error = e.message();
        }
        done = true;
    }(std::move(task), error, done);
    QTest::qWaitFor([&] { return done; }, 15000);
    return done ? error : std::optional<QString>(QStringLiteral("the load never ended"));
}

// Plays the loaded source to its end; the wall time it took in milliseconds, or -1 when it never ended.
qint64 playToEnd(QtAudioPlayer &player) {
    QSignalSpy completed(&player, &AudioPlayer::completed);
    QElapsedTimer clock;
    clock.start();
    player.resume();
    if (!completed.wait(15000)) {
        return -1;
    }
    return clock.elapsed();
}

} // namespace

// The QtMultimedia adapter on the real back end (GStreamer; with no sound device it plays into a silent
// sink). These tests take a few seconds of real playback.
class QtAudioPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void playsGeneratedWavToTheEnd() {
        QtAudioPlayer player;
        QSignalSpy positions(&player, &AudioPlayer::positionChanged);
        const auto error = load(player.setSourceBytes(toneWav(1200), QStringLiteral("audio/wav")));
        QVERIFY2(!error, qPrintable(error.value_or(QString())));
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(player.duration().count() - 1200) < 100, 5000);
        QVERIFY(playToEnd(player) > 0);
        QVERIFY(!positions.isEmpty());
        QVERIFY(positions.last().at(0).toLongLong() > 600);
        QVERIFY(!player.isPlaying());

        // The same file again (a replay from the cache) loads and ends again.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tone.wav"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(toneWav(400));
        file.close();
        QVERIFY(!load(player.setSourceFile(path)));
        QVERIFY(playToEnd(player) > 0);
        QVERIFY(!load(player.setSourceFile(path)));
        QVERIFY(playToEnd(player) > 0);
    }

    // The rate is set after loading, where Qt 6.4 honours it: double speed takes clearly less time.
    void rateAppliesAfterLoad() {
        QtAudioPlayer player;
        const QByteArray wav = toneWav(1600);
        QVERIFY(!load(player.setSourceBytes(wav, QStringLiteral("audio/wav"))));
        const qint64 normal = playToEnd(player);
        player.setRate(2.0); // set before the next load: kept and applied once it has loaded
        QVERIFY(!load(player.setSourceBytes(wav, QStringLiteral("audio/wav"))));
        const qint64 fast = playToEnd(player);
        QVERIFY(normal > 0 && fast > 0);
        QVERIFY2(double(fast) < 0.8 * double(normal), qPrintable(QStringLiteral("1.0: %1 ms, 2.0: %2 ms").arg(normal).arg(fast)));
    }

    void playsMp3WhenAnEncoderIsAtHand() {
        const QString launcher = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
        if (launcher.isEmpty()) {
            QSKIP("gst-launch-1.0 is not installed (gstreamer1.0-tools)");
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tone.mp3"));
        QProcess encoder;
        encoder.start(launcher, {"-q", "audiotestsrc", "num-buffers=40", "volume=0.1", "!", "audioconvert", "!",
                                 "lamemp3enc", "!", "filesink", "location=" + path});
        QVERIFY(encoder.waitForFinished(20000));
        if (encoder.exitCode() != 0 || QFileInfo(path).size() == 0) {
            QSKIP("no MP3 encoder in GStreamer");
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QtAudioPlayer player;
        QVERIFY(!load(player.setSourceBytes(file.readAll(), QStringLiteral("audio/mpeg"))));
        QTRY_VERIFY_WITH_TIMEOUT(player.duration() > 0ms, 5000);
        QVERIFY(playToEnd(player) > 0);
    }

    void refusedSourceThrows() {
        QtAudioPlayer player(3000ms);
        const auto error = load(player.setSourceBytes(QByteArray(2048, 'x'), QStringLiteral("audio/mpeg")));
        QVERIFY(error);
        QVERIFY(!error->isEmpty());
        QVERIFY_THROWS_EXCEPTION(AudioPlayerException, player.resume());
    }
};

QTEST_GUILESS_MAIN(QtAudioPlayerTest)
#include "qt_audio_player_test.moc"
