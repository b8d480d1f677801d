#pragma once

#include "core/models/app_language.h"
#include "core/models/news.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quorvane::read_aloud {

// The longest chunk sent for synthesis, in UTF-16 code units.
constexpr int maxChunkLength = 250;

// What is spoken for a story: the title with a full stop ("。" in Chinese, "." otherwise), then each
// paragraph, separated by blank lines.
QString storyText(const NewsArticle &story, AppLanguage language);

// Cuts the text into chunks of at most maxChunkLength units, each ending after the last sentence end
// (。！？.!? or a line break) that fits; a stretch without one is cut at the limit, never inside a
// surrogate pair.
QStringList splitText(const QString &text);

// The spoken length of a story: its characters / 4.2, rounded, kept within 45..2400 seconds.
int estimateSeconds(const NewsArticle &story, AppLanguage language);

// One weight per paragraph: its length, kept within 20..800.
QList<int> paragraphWeights(const NewsArticle &story, AppLanguage language);

// The first paragraph whose running weight reaches `progress` of the whole; 0 without weights.
int activeParagraph(const QList<int> &weights, double progress);

// "mm:ss", each part at least two digits: 187 → "03:07", 6000 → "100:00".
QString formatSeconds(int seconds);

} // namespace quorvane::read_aloud
