#include "ui/features/article/share_link.h"

#include "core/services/api_config.h"

#include <QUrl>

namespace quorvane::ui {

QString storyShareLink(AppLanguage language, const QString &articleId) {
    return ApiConfig::defaultAddress() + u'/' + language.code() + QStringLiteral("/story/") +
           QString::fromLatin1(QUrl::toPercentEncoding(articleId));
}

} // namespace quorvane::ui
