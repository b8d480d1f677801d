#pragma once

#include "core/models/app_language.h"
#include "platform/clock.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

namespace quorvane {

// The localiser: the interface texts of one language. A small immutable value; make a new one whenever
// the language may have changed, and keep one only where it should keep translating into the
// language it was made for.
class L10n {
public:
    // Placeholder name → replacement, applied in this order.
    using Params = QList<std::pair<QString, QString>>;

    // `clock` gives "now" to timeAgo; without one, the system clock.
    explicit L10n(AppLanguage language, std::shared_ptr<const platform::Clock> clock = {});

    AppLanguage language() const { return _language; }

    // The text of `key` in the language (else in English, else the key itself), then every "{name}" of
    // each parameter in turn replaced by its value. A placeholder without a parameter stays as written.
    QString t(const QString &key, const Params &params = {}) const;

    // How long ago `time` was: "Just now" under a minute (and for any time in the future), then whole
    // minutes, whole hours up to 23, then whole days.
    QString timeAgo(const QDateTime &time) const;

    // Day and month from `time`'s own calendar fields: 3月7日 in Chinese and Japanese, 3월 7일 in Korean,
    // 07.03 elsewhere. Empty for an invalid time.
    QString shortDate(const QDateTime &time) const;

private:
    AppLanguage _language;
    std::shared_ptr<const platform::Clock> _clock;
};

} // namespace quorvane
