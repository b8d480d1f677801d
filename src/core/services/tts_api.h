#pragma once

#include "core/models/tts_catalog.h"
#include "core/services/service_endpoint.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <stdexcept>

namespace quorvane {

// One synthesized piece of speech.
struct TtsAudio {
    QByteArray bytes;
    QString mimeType = QStringLiteral("audio/mpeg");
    bool cached = false; // from the service's cache or the program's own disk cache
};

// Any failure of the speech service client, with a message ready to show. `code` is the envelope's
// code and `statusCode` the HTTP status of a failed answer, when there was one.
class TtsApiException : public std::runtime_error {
public:
    explicit TtsApiException(const QString &message, std::optional<int> code = std::nullopt,
                             std::optional<int> statusCode = std::nullopt)
        : std::runtime_error(message.toStdString()), _message(message), _code(code), _statusCode(statusCode) {}

    const QString &message() const { return _message; }
    std::optional<int> code() const { return _code; }
    std::optional<int> statusCode() const { return _statusCode; }

private:
    QString _message;
    std::optional<int> _code;
    std::optional<int> _statusCode;
};

// The back end's speech service: the voice catalog and synthesis of one piece of text. Each request has
// the client's whole-request time-out (120 s in the application). Every failure comes out as
// TtsApiException.
class TtsApiClient {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{120000};
    // The largest audio accepted from one synthesis answer, and the largest answer read at all: a
    // chunk of 250 characters is well under a megabyte of speech.
    static constexpr qsizetype maxAudioBytes = 8 * 1024 * 1024;
    static constexpr qsizetype maxAnswerBytes = (maxAudioBytes / 3 + 1) * 4 + 64 * 1024;

    TtsApiClient(QString baseAddress, QString clientKey, std::unique_ptr<platform::HttpTransport> http,
                 std::chrono::milliseconds timeout = defaultTimeout);

    QUrl synthesizeUri() const;
    QUrl catalogUri() const;

    // Speech for `text` in `language` (an interface language code) with the voice and, when given, the
    // dialect.
    QCoro::Task<TtsAudio> synthesize(QString text, QString language, QString voiceKey,
                                     std::optional<QString> dialectKey, double speed);
    QCoro::Task<TtsCatalog> fetchCatalog();

    const ServiceEndpoint &endpoint() const { return _endpoint; }

    // The request headers: JSON both ways, and the client key when one is set.
    QList<platform::HttpHeader> _headers() const;
    // The answer's JSON object when it is a success; throws TtsApiException for a failure the service
    // reported, and JsonTypeException for a non-numeric `code`.
    static QJsonObject _decode(const platform::HttpResponse &response);

private:
    ServiceEndpoint _endpoint;
    QString _clientKey;
};

} // namespace quorvane
