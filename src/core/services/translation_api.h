#pragma once

#include "core/services/service_endpoint.h"

#include <QJsonObject>
#include <QMetaType>
#include <QList>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace quorvane {

// Every failure of the translation service: the envelope's code and the HTTP status when there were any.
class TranslationApiException : public std::runtime_error {
public:
    explicit TranslationApiException(const QString &message, std::optional<int> code = std::nullopt,
                                     std::optional<int> status = std::nullopt)
        : std::runtime_error(message.toStdString()), _message(message), _code(code), _status(status) {}
    const QString &message() const { return _message; }
    std::optional<int> code() const { return _code; }
    std::optional<int> status() const { return _status; }

private:
    QString _message;
    std::optional<int> _code;
    std::optional<int> _status;
};

// A language the service translates into.
struct TranslationLanguage {
    QString code;
    QString name;   // display name
    QString nameEn; // English name
    bool popular = false;
    bool rtl = false;

    static TranslationLanguage fromJson(const QJsonObject &json);
    bool operator==(const TranslationLanguage &) const = default;
};

// One translated story.
struct ArticleTranslation {
    QString title;
    QString summary;
    QStringList paragraphs;

    static ArticleTranslation fromJson(const QJsonObject &json);
};

// Machine translation: the target languages on offer and the translation of one story. Every failure
// reaches the caller as a TranslationApiException.
class TranslationApiClient {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{180'000};

    TranslationApiClient(QString baseAddress, QString clientKey, std::chrono::milliseconds timeout,
                         std::unique_ptr<platform::HttpTransport> http);

    QCoro::Task<QList<TranslationLanguage>> fetchLanguages();
    QCoro::Task<ArticleTranslation> translateArticle(QString title, QString summary, QStringList paragraphs,
                                                     QString sourceLang, QString targetLang);

    // The headers of every request: the client key only when one is set.
    QList<platform::HttpHeader> _headers() const;
    // The payload of a success; throws TranslationApiException for everything else.
    static QJsonObject _decode(const platform::HttpResponse &response);

    const ServiceEndpoint &endpoint() const { return _endpoint; }

private:
    QString _clientKey;
    ServiceEndpoint _endpoint;
};

} // namespace quorvane

Q_DECLARE_METATYPE(quorvane::TranslationLanguage)
