#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <stdexcept>

namespace quorvane::platform {

// A source the player refused, or a command it could not carry out. The text says why, for the user.
class AudioPlayerException : public std::runtime_error {
public:
    explicit AudioPlayerException(const QString &message)
        : std::runtime_error(message.toStdString()), _message(message) {}
    const QString &message() const { return _message; }

private:
    QString _message;
};

// One audio player: one source at a time, played once or in a loop. The program makes two, one for
// speech and one for the radio's music.
//
// Loading is asynchronous: setSourceBytes/setSourceFile return once the source is ready to play and throw
// AudioPlayerException when it is refused (or does not load in time). The other commands take effect at
// once; a command the player cannot carry out throws AudioPlayerException. Playback rate and volume
// stay in force across sources.
class AudioPlayer : public QObject {
    Q_OBJECT

public:
    enum class ReleaseMode {
        Stop, // play once and report completed()
        Loop, // start again at the end, never complete
    };

    ~AudioPlayer() override = default;

    // Audio held in memory, with its media type ("audio/mpeg", "audio/wav", …).
    virtual QCoro::Task<> setSourceBytes(QByteArray bytes, QString mimeType) = 0;
    // Audio in a file: a local path, or a resource path beginning with ":/".
    virtual QCoro::Task<> setSourceFile(QString path) = 0;

    virtual void setReleaseMode(ReleaseMode mode) = 0;
    virtual void setRate(double rate) = 0;     // 1.0 is normal speed
    virtual void setVolume(double volume) = 0; // 0..1
    virtual void seek(std::chrono::milliseconds position) = 0;
    // Starts the loaded source, or resumes it where it was paused.
    virtual void resume() = 0;
    virtual void pause() = 0;
    // Stops and goes back to the start; the source stays loaded.
    virtual void stop() = 0;

    virtual bool isPlaying() const = 0;
    virtual std::chrono::milliseconds position() const = 0;
    virtual std::chrono::milliseconds duration() const = 0;

signals:
    void positionChanged(qint64 milliseconds);
    void durationChanged(qint64 milliseconds);
    // The source played to its end (release mode Stop only).
    void completed();
};

} // namespace quorvane::platform
