#pragma once

#include "core/models/news.h"

#include <QDateTime>
#include <QList>

namespace quorvane {

// The sixteen built-in stories shown without a back end and whenever the feed fails. Built once on
// first use, all published relative to one reference time (the local time of that first use), and
// never changed: every call returns the same list.
const QList<NewsArticle> &demoArticles();

// Reads the bundled stories afresh, published relative to `now`, in the order of their file names.
// A malformed file stops the program: the stories are our own data.
QList<NewsArticle> loadDemoArticles(const QDateTime &now);

} // namespace quorvane
