#pragma once

#include "core/models/app_language.h"
#include "ui/screen_services.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QVBoxLayout;

namespace quorvane::ui {

class NewsletterCard;
class ThemedText;

// The wide desktop shell's right rail, 316 px wide with a hairline on its start side; its content
// scrolls: the "trending" heading, a card with the five most viewed stories of the language (a tap opens
// the story through services.openStory), the advertisement of slot 0, the newsletter card and a line
// with the number of stories and the language's name. It follows the state, remaking the story rows and
// the advertisement only when they change.
class RightRail : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 316;

    explicit RightRail(ScreenServices services, QWidget *parent = nullptr);

    // The ids of the stories listed, in order.
    const QStringList &trendingIds() const { return _trendingIds; }
    QWidget *trendingCard() const { return _card; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void placeMargins();

    ScreenServices _services;
    QVBoxLayout *_column;
    QWidget *_heading;
    QWidget *_card;
    QVBoxLayout *_rows;
    QPointer<QWidget> _ad;
    NewsletterCard *_newsletter;
    ThemedText *_summary;
    QStringList _trendingIds;
    AppLanguage _rowsLanguage;
    QString _adId;
};

} // namespace quorvane::ui
