#include "core/state/radio_music_controller.h"
#include "platform/qt_audio_player.h"

#include <QFile>
#include <QTest>

#include <QCoroTask>

#include <cmath>

using namespace quorvane;

namespace {

// One decoded track: mono 16-bit PCM read from its WAV container.
struct Pcm {
    int sampleRate = 0;
    int channels = 0;
    int bits = 0;
    QList<qint16> samples;
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
};

quint32 le32(const QByteArray &bytes, qsizetype at) {
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 | quint32(quint8(bytes[at + 2])) << 16 |
           quint32(quint8(bytes[at + 3])) << 24;
}
quint16 le16(const QByteArray &bytes, qsizetype at) { return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8); }

// Walks the RIFF chunks; an empty result for anything that is not a well-formed PCM WAV file.
std::optional<Pcm> decode(const QByteArray &bytes) {
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE" || le32(bytes, 4) + 8 != quint32(bytes.size())) {
        return std::nullopt;
    }
    Pcm pcm;
    bool format = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = le32(bytes, at + 4);
        const qsizetype body = at + 8;
        if (body + qsizetype(size) > bytes.size()) {
            return std::nullopt;
        }
        if (id == "fmt " && size >= 16) {
            if (le16(bytes, body) != 1) {
                return std::nullopt; // not PCM
            }
            pcm.channels = le16(bytes, body + 2);
            pcm.sampleRate = int(le32(bytes, body + 4));
            pcm.bits = le16(bytes, body + 14);
            format = true;
        } else if (id == "data" && format && pcm.bits == 16) {
            for (qsizetype i = 0; i + 1 < qsizetype(size); i += 2) {
                pcm.samples.append(qint16(le16(bytes, body + i)));
            }
        }
        at = body + size + (size & 1);
    }
    if (!format || pcm.samples.isEmpty()) {
        return std::nullopt;
    }
    return pcm;
}

QStringList tracks() {
    return {RadioMusicController::energeticTrack, RadioMusicController::focusedTrack, RadioMusicController::worldTrack,
            RadioMusicController::calmTrack};
}

} // namespace

// The four generated tracks, as compiled into the program.
class RadioMusicTracksTest : public QObject {
    Q_OBJECT

private slots:
    void tracksDecodeAndLoopWithoutAClick_data() {
        QTest::addColumn<QString>("track");
        for (const QString &track : tracks()) {
            QTest::newRow(qPrintable(track)) << track;
        }
    }
    void tracksDecodeAndLoopWithoutAClick() {
        QFETCH(QString, track);
        QFile file(RadioMusicController::assetRoot + track);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const std::optional<Pcm> pcm = decode(file.readAll());
        QVERIFY(pcm);
        QCOMPARE(pcm->channels, 1);
        QCOMPARE(pcm->bits, 16);
        QVERIFY(pcm->sampleRate >= 16000);
        QVERIFY2(pcm->seconds() >= 20 && pcm->seconds() <= 30, qPrintable(QString::number(pcm->seconds())));

        // The loop point: both ends at (or a hair from) zero, with no jump across the seam.
        const int nearZero = 32767 / 100;
        const QList<qint16> &s = pcm->samples;
        for (int i = 0; i < 32; ++i) {
            QVERIFY2(std::abs(s.at(i)) <= nearZero, qPrintable(QStringLiteral("start %1: %2").arg(i).arg(s.at(i))));
            QVERIFY2(std::abs(s.at(s.size() - 1 - i)) <= nearZero,
                     qPrintable(QStringLiteral("end %1: %2").arg(i).arg(s.at(s.size() - 1 - i))));
        }
        // Music, not silence: an audible level in the middle.
        double sum = 0;
        int peak = 0;
        for (const qint16 sample : s) {
            sum += double(sample) * sample;
            peak = std::max(peak, std::abs(int(sample)));
        }
        QVERIFY(std::sqrt(sum / s.size()) > 32767 * 0.05);
        QVERIFY(peak < 32767); // never clipped
    }

    void tracksDiffer() {
        QList<QByteArray> contents;
        for (const QString &track : tracks()) {
            QFile file(RadioMusicController::assetRoot + track);
            QVERIFY(file.open(QIODevice::ReadOnly));
            contents << file.readAll();
        }
        for (int i = 0; i < contents.size(); ++i) {
            for (int j = i + 1; j < contents.size(); ++j) {
                QVERIFY2(contents.at(i) != contents.at(j), qPrintable(tracks().at(i) + " = " + tracks().at(j)));
            }
        }
    }

    // The program's own player loads each track from the resources, as the radio does.
    void playerLoadsEveryTrack() {
        for (const QString &track : tracks()) {
            platform::QtAudioPlayer player;
            std::optional<QString> error;
            bool done = false;
            [](platform::QtAudioPlayer &player, QString path, std::optional<QString> &error, bool &done) -> QCoro::Task<> {
                try {
                    co_await player.setSourceFile(path);
                } catch (const platform::AudioPlayerException &e) {
                    error = e.message();
                }
                done = true;
            }(player, RadioMusicController::assetRoot + track, error, done);
            QTRY_VERIFY_WITH_TIMEOUT(done, 15000);
            QVERIFY2(!error, qPrintable(track + ": " + error.value_or(QString())));
            QTRY_VERIFY_WITH_TIMEOUT(player.duration().count() >= 20000 && player.duration().count() <= 30000, 5000);
        }
    }
};

QTEST_GUILESS_MAIN(RadioMusicTracksTest)
#include "radio_music_tracks_test.moc"
