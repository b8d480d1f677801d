/*
 * Talks to the translation service with one GET for the language list and one POST for a story.
 * Both calls send through the endpoint, let _decode open the envelope of code, message and data,
 * and build their result from the data object. A TranslationApiException passes through them with
 * its code and status intact. Anything else thrown while sending or decoding, such as a transport
 * error or a field of the wrong type, is caught and replaced by a TranslationApiException that
 * ends with the original text.
 */
#include "core/services/translation_api.h"

#include "core/services/json_values.h"
#include "core/services/ordered_json.h"

#include <cmath>
#include <exception>

namespace quorvane {

namespace {

const QString languagesPath = QStringLiteral("/api/v1/translation/languages");
const QString articlePath = QStringLiteral("/api/v1/translation/article");

// The text form of whatever a call threw, for the wrapped messages.
QString errorText(const std::exception_ptr &error) {
    // An exception_ptr can only be looked into by rethrowing it. Something not derived from
    // std::exception has no text to offer and falls through to the fixed words.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("unknown error");
}

// The envelope's `code` as an integer: none when missing or null; anything but a number is a type error.
std::optional<int> envelopeCode(const QJsonObject &body) {
    const QJsonValue code = body.value(QLatin1StringView("code"));
    if (code.isNull() || code.isUndefined()) {
        return std::nullopt;
    }
    if (!code.isDouble()) {
        throw JsonTypeException(QStringLiteral("\"code\" must be a number"));
    }
    // The fraction is dropped towards zero, so 1.9 gives 1 and -1.9 gives -1.
    const double number = std::trunc(code.toDouble());
    // Outside int's range the value means nothing anyway; clamp instead of converting out of range.
    if (!(number > double(std::numeric_limits<int>::min()))) {
        return std::numeric_limits<int>::min();
    }
    if (!(number < double(std::numeric_limits<int>::max()))) {
        return std::numeric_limits<int>::max();
    }
    return int(number);
}

QString envelopeMessage(const QJsonObject &body) {
    return json::textOr(body, QLatin1StringView("message"), QStringLiteral("翻译请求失败"));
}

} // namespace

TranslationLanguage TranslationLanguage::fromJson(const QJsonObject &json) {
    TranslationLanguage language;
    language.code = json::textOr(json, QLatin1StringView("code"));
    language.name = json::textOr(json, QLatin1StringView("name"));
    const QJsonValue nameEn = json.value(QLatin1StringView("nameEn"));
    const QJsonValue nameUnderscored = json.value(QLatin1StringView("name_en"));
    // The first spelling that is present and not null wins, and the language code stands in when
    // neither is. With a null "nameEn", "name_en" as "French" and "code" as "fr" the result is
    // "French"; without "name_en" it is "fr". An empty string counts as present and ends the
    // search.
    if (!nameEn.isNull() && !nameEn.isUndefined()) {
        language.nameEn = json::textForm(nameEn);
    } else if (!nameUnderscored.isNull() && !nameUnderscored.isUndefined()) {
        language.nameEn = json::textForm(nameUnderscored);
    } else {
        language.nameEn = json::textOr(json, QLatin1StringView("code"));
    }
    // The comparison covers the JSON type as well, so only a real true sets these flags; 1 or
    // "true" leaves them false.
    language.popular = json.value(QLatin1StringView("popular")) == QJsonValue(true);
    language.rtl = json.value(QLatin1StringView("rtl")) == QJsonValue(true);
    return language;
}

ArticleTranslation ArticleTranslation::fromJson(const QJsonObject &json) {
    ArticleTranslation translation;
    translation.title = json::textOr(json, QLatin1StringView("title"));
    translation.summary = json::textOr(json, QLatin1StringView("summary"));
    // The loop skips no element, so each paragraph keeps its position from the list it was read
    // from.
    for (const QJsonValue &paragraph : json::listOrEmpty(json, QLatin1StringView("paragraphs"))) {
        translation.paragraphs.append(json::textForm(paragraph));
    }
    return translation;
}

// No body limit is passed on, so answers are held to the endpoint's default of 6 MiB.
TranslationApiClient::TranslationApiClient(QString baseAddress, QString clientKey, std::chrono::milliseconds timeout,
                                           std::unique_ptr<platform::HttpTransport> http)
    : _clientKey(std::move(clientKey)), _endpoint(std::move(baseAddress), timeout, std::move(http)) {}

QList<platform::HttpHeader> TranslationApiClient::_headers() const {
    QList<platform::HttpHeader> headers{{QByteArray("Content-Type"), QByteArray("application/json")},
                                        {QByteArray("Accept"), QByteArray("application/json")}};
    // A key of blanks alone trims to nothing and sends no header, and a line break around a pasted
    // key does not reach the header value.
    const QString key = _clientKey.trimmed();
    if (!key.isEmpty()) {
        headers.append({QByteArray("X-Client-Key"), key.toUtf8()});
    }
    return headers;
}

QJsonObject TranslationApiClient::_decode(const platform::HttpResponse &response) {
    QJsonValue parsed;
    try {
        // Parsing comes before the look at the status, so an HTML error page sent with a 502 is
        // reported as a non-JSON answer, with 502 kept as its status.
        parsed = json::parse(response.body);
    } catch (const JsonParseException &) {
        throw TranslationApiException(
            QStringLiteral("翻译后台返回了非 JSON 响应（HTTP %1）").arg(response.status), std::nullopt, response.status);
    }
    // Valid JSON that is not an object, such as a bare list, counts as an empty envelope. At
    // status 200 it then fails below because it has no data object.
    const QJsonObject body = parsed.isObject() ? parsed.toObject() : QJsonObject();
    if (response.status == 200) {
        const std::optional<int> code = envelopeCode(body);
        // A missing or null code counts as success at status 200. A failure reported this way
        // carries the code but no status, since the HTTP exchange itself succeeded.
        if (code && !json::isZero(body.value(QLatin1StringView("code")))) {
            throw TranslationApiException(envelopeMessage(body), code);
        }
        const QJsonValue data = body.value(QLatin1StringView("data"));
        if (!data.isObject()) {
            throw TranslationApiException(QStringLiteral("翻译返回格式错误"));
        }
        return data.toObject();
    }
    // Any status but 200 is a failure here, 201 and 204 included, even when the envelope's code is
    // 0. A code that is not a number makes envelopeCode throw JsonTypeException instead, which the
    // two fetching calls wrap.
    throw TranslationApiException(envelopeMessage(body), envelopeCode(body), response.status);
}

QCoro::Task<QList<TranslationLanguage>> TranslationApiClient::fetchLanguages() {
    // Holds the caught exception beyond its catch block, so that the throw at the end can still
    // read its text.
    std::exception_ptr failure;
    try {
        const platform::HttpResponse response = co_await _endpoint.send("GET", languagesPath, _headers());
        const QJsonObject data = _decode(response);
        const QJsonValue languages = data.value(QLatin1StringView("languages"));
        if (!languages.isArray()) {
            throw TranslationApiException(QStringLiteral("翻译语言列表格式错误"));
        }
        QList<TranslationLanguage> result;
        for (const QJsonValue &element : languages.toArray()) {
            // An entry that is not an object, or that has no language code, is skipped instead of
            // failing the whole list. A list without a usable entry gives an empty result, not an
            // error.
            if (!element.isObject()) {
                continue;
            }
            TranslationLanguage language = TranslationLanguage::fromJson(element.toObject());
            if (!language.code.isEmpty()) {
                result.append(std::move(language));
            }
        }
        co_return result;
    } catch (const TranslationApiException &) {
        // Without this handler the next one would wrap the exception a second time and lose its
        // code and status.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    throw TranslationApiException(QStringLiteral("无法连接翻译后台：") + errorText(failure));
}

QCoro::Task<ArticleTranslation> TranslationApiClient::translateArticle(QString title, QString summary,
                                                                       QStringList paragraphs, QString sourceLang,
                                                                       QString targetLang) {
    const QByteArray body = OrderedJson::object({{"title", title},
                                                 {"summary", summary},
                                                 {"paragraphs", OrderedJson::textArray(paragraphs)},
                                                 {"sourceLang", sourceLang},
                                                 {"targetLang", targetLang}})
                                .toJson();
    std::exception_ptr failure;
    try {
        const platform::HttpResponse response = co_await _endpoint.send("POST", articlePath, _headers(), body);
        // The story's fields sit directly in the data object, whereas the languages are a list one
        // level further down.
        co_return ArticleTranslation::fromJson(_decode(response));
    } catch (const TranslationApiException &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    throw TranslationApiException(QStringLiteral("翻译请求失败：") + errorText(failure));
}

} // namespace quorvane
