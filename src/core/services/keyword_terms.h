#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quorvane {

// The built-in table of names the reading view turns into keyword links: brands, leaders, actors,
// places, cities, regions, animals and public figures, most in Chinese and some in Latin script.
struct KeywordCategory {
    QString name;
    QStringList terms;
};

// The table in its fixed order. No term appears twice.
const QList<KeywordCategory> &keywordTable();

} // namespace quorvane
