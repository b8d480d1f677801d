#include "core/data/demo_articles.h"

#include "core/data/demo_story_reader.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <exception>

namespace quorvane {

namespace {

const QString kStoriesFolder = QStringLiteral(":/demo/stories");

} // namespace

QList<NewsArticle> loadDemoArticles(const QDateTime &now) {
    const QStringList names = QDir(kStoriesFolder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        qFatal("The built-in demo stories (%s) are missing from the build", qPrintable(kStoriesFolder));
    }
    QList<NewsArticle> stories;
    QSet<QString> ids;
    for (const QString &name : names) {
        const QString path = kStoriesFolder + u'/' + name;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qFatal("The built-in demo story %s cannot be read", qPrintable(path));
        }
        try {
            NewsArticle story = readDemoStory(file.readAll(), now);
            if (ids.contains(story.id())) {
                qFatal("The built-in demo story %s repeats the id %s", qPrintable(path), qPrintable(story.id()));
            }
            ids.insert(story.id());
            stories.append(std::move(story));
        } catch (const std::exception &error) {
            qFatal("The built-in demo story %s is malformed: %s", qPrintable(path), error.what());
        }
    }
    return stories;
}

const QList<NewsArticle> &demoArticles() {
    static const QList<NewsArticle> stories = loadDemoArticles(QDateTime::currentDateTime());
    return stories;
}

} // namespace quorvane
