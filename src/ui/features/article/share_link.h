#pragma once

#include "core/models/app_language.h"

#include <QString>

namespace quorvane::ui {

// The public address of a story on the product's web site in `language`:
// <web address>/<language code>/story/<id>, the id percent-encoded.
QString storyShareLink(AppLanguage language, const QString &articleId);

} // namespace quorvane::ui
