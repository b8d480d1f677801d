#pragma once

#include "core/models/news.h"

#include <QByteArray>
#include <QDateTime>

namespace quorvane {

// Reads one bundled demo story: {"id", "category", "imageAsset", "source", "sourceUrl", "views",
// "ageSeconds", "featured", "breaking", "audioAvailable", "texts": [{"language", "title", "summary",
// "paragraphs", "tags"}, …]}. The story is published `ageSeconds` before `now`; its texts keep the
// array's order. The files are our own data, so anything unexpected (a missing or unknown key, a
// wrong type, an unknown category or language, a repeated language) throws std::runtime_error.
NewsArticle readDemoStory(const QByteArray &json, const QDateTime &now);

} // namespace quorvane
