#include "core/state/read_aloud_text.h"

#include <QtGlobal>

#include <cmath>

namespace quorvane::read_aloud {

namespace {

bool endsSentence(QChar c) {
    switch (c.unicode()) {
    case u'。':
    case u'！':
    case u'？':
    case u'.':
    case u'!':
    case u'?':
    case u'\n':
        return true;
    default:
        return false;
    }
}

} // namespace

QString storyText(const NewsArticle &story, AppLanguage language) {
    const ArticleText &text = story.textFor(language);
    QString result = text.title() + (language == AppLanguage::Chinese ? QStringLiteral("。") : QStringLiteral(".")) +
                     QStringLiteral("\n\n");
    for (const QString &paragraph : text.paragraphs()) {
        result += paragraph + QStringLiteral("\n\n");
    }
    return result.trimmed();
}

QStringList splitText(const QString &input) {
    const QString text = input.trimmed();
    if (text.isEmpty()) {
        return {};
    }
    if (text.size() <= maxChunkLength) {
        return {text};
    }
    QStringList chunks;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = qMin(start + maxChunkLength, text.size());
        if (end < text.size()) {
            qsizetype cut = -1;
            for (qsizetype i = end - 1; i >= start; --i) {
                if (endsSentence(text.at(i))) {
                    cut = i + 1;
                    break;
                }
            }
            if (cut > start) {
                end = cut;
            } else if (text.at(end - 1).isHighSurrogate() && end - 1 > start) {
                --end; // the pair stays whole in the next chunk
            }
        }
        const QString chunk = text.mid(start, end - start).trimmed();
        if (!chunk.isEmpty()) {
            chunks.append(chunk);
        }
        start = end;
    }
    return chunks;
}

int estimateSeconds(const NewsArticle &story, AppLanguage language) {
    const double seconds = std::round(double(story.textFor(language).wordCount()) / 4.2);
    return int(qBound(45.0, seconds, 2400.0));
}

QList<int> paragraphWeights(const NewsArticle &story, AppLanguage language) {
    QList<int> weights;
    for (const QString &paragraph : story.textFor(language).paragraphs()) {
        weights.append(int(qBound(qsizetype(20), paragraph.size(), qsizetype(800))));
    }
    return weights;
}

int activeParagraph(const QList<int> &weights, double progress) {
    if (weights.isEmpty()) {
        return 0;
    }
    qint64 total = 0;
    for (int weight : weights) {
        total += weight;
    }
    const double target = progress * double(total);
    qint64 running = 0;
    for (int i = 0; i < weights.size(); ++i) {
        running += weights.at(i);
        if (double(running) >= target) {
            return i;
        }
    }
    return int(weights.size()) - 1;
}

QString formatSeconds(int seconds) {
    const int value = qMax(0, seconds);
    return QStringLiteral("%1:%2").arg(value / 60, 2, 10, QLatin1Char('0')).arg(value % 60, 2, 10, QLatin1Char('0'));
}

} // namespace quorvane::read_aloud
