/*
 * Fetches synthesized speech and the voice catalog from the speech service. Both calls send
 * through the endpoint with the same headers and pass the answer to _decode, which judges the
 * envelope and returns all of it, so each caller takes out the data object itself. synthesize then
 * turns base64 text into audio bytes and checks both their encoding and their size. A
 * TtsApiException leaves the calls unchanged, and other exceptions derived from std::exception are
 * wrapped in one behind a fixed prefix.
 */
#include "core/services/tts_api.h"

#include "core/services/json_values.h"
#include "core/services/ordered_json.h"

namespace quorvane {

namespace {

const QString kSynthesizePath = QStringLiteral("/api/v1/tts/synthesize");
const QString kCatalogPath = QStringLiteral("/api/v1/tts/catalog");

bool isPresent(const QJsonValue &value) { return !value.isNull() && !value.isUndefined(); }

QString failureText(const std::exception &error) { return QString::fromUtf8(error.what()); }

// Returns the exception instead of throwing it, so the throw itself stays in _decode. The caller
// passes a status only for an answer that failed at the HTTP level; an error inside a 200 answer
// has just its code.
TtsApiException envelopeError(const QJsonObject &object, std::optional<int> status) {
    const QString message = json::textOr(object, QLatin1StringView("message"), QStringLiteral("语音合成请求失败"));
    const QJsonValue codeValue = object.value(QLatin1StringView("code"));
    std::optional<int> code;
    if (isPresent(codeValue)) {
        if (!codeValue.isDouble()) {
            throw JsonTypeException(QStringLiteral("\"code\" must be a number"));
        }
        code = int(codeValue.toDouble());
    }
    return TtsApiException(message, code, status);
}

} // namespace

// The answer limit replaces the endpoint's smaller default of 6 MiB. Audio of 8 MiB, or 8388608
// bytes, takes 2796203 groups of four base64 characters, which is 11184812; with 64 KiB for the
// rest of the envelope the limit is 11250348 bytes.
TtsApiClient::TtsApiClient(QString baseAddress, QString clientKey, std::unique_ptr<platform::HttpTransport> http,
                           std::chrono::milliseconds timeout)
    : _endpoint(std::move(baseAddress), timeout, std::move(http), maxAnswerBytes), _clientKey(std::move(clientKey)) {}

QUrl TtsApiClient::synthesizeUri() const { return _endpoint.url(kSynthesizePath); }

QUrl TtsApiClient::catalogUri() const { return _endpoint.url(kCatalogPath); }

QList<platform::HttpHeader> TtsApiClient::_headers() const {
    QList<platform::HttpHeader> headers{{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    const QString key = _clientKey.trimmed();
    if (!key.isEmpty()) {
        headers.append({"X-Client-Key", key.toUtf8()});
    }
    return headers;
}

QJsonObject TtsApiClient::_decode(const platform::HttpResponse &response) {
    // The one place where the size of an answer is checked: a hostile or broken service must not make
    // the reader parse and decode an answer of any size.
    if (response.body.size() > maxAnswerBytes) {
        throw std::length_error(QStringLiteral("the answer is larger than %1 bytes").arg(maxAnswerBytes).toStdString());
    }
    QJsonValue parsed;
    try {
        parsed = json::parse(response.body);
    } catch (const JsonParseException &) {
        throw TtsApiException(
            QStringLiteral("语音合成后台返回了非 JSON 响应（HTTP %1）").arg(response.status), std::nullopt,
            response.status);
    }
    // Anything but an object becomes an empty one here. At status 200 a bare list therefore passes
    // as a success without a code, and the caller rejects it for want of a data object.
    const QJsonObject object = parsed.toObject();
    if (response.status == 200) {
        const QJsonValue code = object.value(QLatin1StringView("code"));
        if (isPresent(code) && !json::isZero(code)) {
            throw envelopeError(object, std::nullopt);
        }
        return object;
    }
    throw envelopeError(object, response.status);
}

QCoro::Task<TtsAudio> TtsApiClient::synthesize(QString text, QString language, QString voiceKey,
                                               std::optional<QString> dialectKey, double speed) {
    try {
        const QByteArray body = OrderedJson::object({{"text", text},
                                                     {"language", language},
                                                     {"voiceKey", voiceKey},
                                                     {"dialectKey", OrderedJson::textOrNull(dialectKey)},
                                                     {"speed", speed}})
                                    .toJson();
        const platform::HttpResponse response = co_await _endpoint.send("POST", kSynthesizePath, _headers(), body);
        const QJsonObject answer = _decode(response);
        const QJsonValue dataValue = answer.value(QLatin1StringView("data"));
        if (!dataValue.isObject()) {
            throw TtsApiException(QStringLiteral("语音合成返回格式错误"));
        }
        const QJsonObject data = dataValue.toObject();
        const QString audio = json::textOr(data, QLatin1StringView("audio"));
        // Empty text would decode to zero bytes without any error, so it has to be refused before
        // the decoding.
        if (audio.isEmpty()) {
            throw TtsApiException(QStringLiteral("语音合成返回了空音频"));
        }
        // By default Qt skips characters that are not base64 and would return damaged audio as if
        // it were whole; the abort flag turns them into an error.
        const auto decoded = QByteArray::fromBase64Encoding(
            audio.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
        // toLatin1 may drop or replace characters outside Latin-1, so the decoder need not see
        // what the service really sent. Base64 is pure ASCII, so the original text is searched for
        // anything from 0x80 upwards.
        bool ascii = true;
        for (const QChar c : audio) {
            ascii = ascii && c.unicode() < 0x80;
        }
        if (!decoded || !ascii) {
            throw TtsApiException(QStringLiteral("语音合成返回的音频不是有效 base64"));
        }
        // The answer limit alone does not ensure this: 11184816 base64 characters still fit within
        // it, yet they decode to at least 8388610 bytes, just over the 8388608 allowed.
        if (decoded.decoded.size() > maxAudioBytes) {
            throw std::length_error(
                QStringLiteral("the audio is larger than %1 bytes").arg(maxAudioBytes).toStdString());
        }
        // The value is checked for its type but does not become part of TtsAudio. A missing or
        // null one is accepted.
        const QJsonValue chars = data.value(QLatin1StringView("chars"));
        if (isPresent(chars) && !chars.isDouble()) {
            throw JsonTypeException(QStringLiteral("\"chars\" must be a number"));
        }
        const QJsonValue cached = data.value(QLatin1StringView("cached"));
        co_return TtsAudio{
            .bytes = decoded.decoded,
            .mimeType = json::textOr(data, QLatin1StringView("mimeType"), QStringLiteral("audio/mpeg")),
            .cached = cached.isBool() && cached.toBool(),
        };
    } catch (const TtsApiException &) {
        // Keeps the message, code and status as they were thrown; only the other exceptions get
        // the prefix below.
        throw;
    } catch (const std::exception &error) {
        throw TtsApiException(QStringLiteral("语音合成请求失败：") + failureText(error));
    }
}

QCoro::Task<TtsCatalog> TtsApiClient::fetchCatalog() {
    try {
        const platform::HttpResponse response = co_await _endpoint.send("GET", kCatalogPath, _headers());
        const QJsonObject answer = _decode(response);
        const QJsonValue data = answer.value(QLatin1StringView("data"));
        if (!data.isObject()) {
            throw TtsApiException(QStringLiteral("TTS 目录返回格式错误"));
        }
        // Built inside the try block, so a std::exception from reading the catalog is wrapped just
        // like one from the request.
        co_return TtsCatalog::fromJson(data.toObject());
    } catch (const TtsApiException &) {
        throw;
    } catch (const std::exception &error) {
        throw TtsApiException(QStringLiteral("无法连接语音合成后台：") + failureText(error));
    }
}

} // namespace quorvane
