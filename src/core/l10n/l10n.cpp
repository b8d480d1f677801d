#include "core/l10n/l10n.h"

#include "core/l10n/translation_tables.h"

namespace quorvane {

L10n::L10n(AppLanguage language, std::shared_ptr<const platform::Clock> clock)
    : _language(language), _clock(std::move(clock)) {}

QString L10n::t(const QString &key, const Params &params) const {
    const QString *found = TranslationTables::builtIn().find(_language, key);
    QString text = found ? *found : key;
    for (const auto &[name, value] : params) {
        text.replace(u'{' + name + u'}', value);
    }
    return text;
}

QString L10n::timeAgo(const QDateTime &time) const {
    const QDateTime now = _clock ? _clock->now() : QDateTime::currentDateTimeUtc();
    // Instants are compared whatever their zones. Milliseconds are the finest unit a QDateTime holds, so
    // dividing them truncates exactly as dividing microseconds would.
    const qint64 elapsedMs = time.msecsTo(now);
    const qint64 minutes = elapsedMs / 60'000;
    if (minutes < 1) {
        return t(QStringLiteral("justNow"));
    }
    if (minutes < 60) {
        return t(QStringLiteral("minAgo"), {{QStringLiteral("n"), QString::number(minutes)}});
    }
    const qint64 hours = elapsedMs / 3'600'000;
    if (hours <= 23) {
        return t(QStringLiteral("hourAgo"), {{QStringLiteral("n"), QString::number(hours)}});
    }
    const qint64 days = elapsedMs / 86'400'000;
    return t(QStringLiteral("dayAgo"), {{QStringLiteral("n"), QString::number(days)}});
}

QString L10n::shortDate(const QDateTime &time) const {
    const QDate date = time.date();
    if (!date.isValid()) {
        return {};
    }
    switch (_language.value()) {
    case AppLanguage::Chinese:
    case AppLanguage::Japanese:
        return QStringLiteral("%1月%2日").arg(date.month()).arg(date.day());
    case AppLanguage::Korean:
        return QStringLiteral("%1월 %2일").arg(date.month()).arg(date.day());
    default:
        return QStringLiteral("%1.%2").arg(date.day(), 2, 10, QLatin1Char('0')).arg(date.month(), 2, 10, QLatin1Char('0'));
    }
}

} // namespace quorvane
