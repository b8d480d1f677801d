#pragma once

#include <QWidget>

namespace quorvane::ui {
class UiContext;
}

namespace quorvane::ui::home {

class HomeLabel;

// The publisher's notice under both footers, the same in every language.
QString publisherNotice();
// The product's web address as shown: host and path, without the scheme.
QString shownWebAddress();

// The foot of the mobile home, centred: the word mark with its tagline, the app's tagline with the web
// address, and the publisher's notice. Inert.
class MobileFooter : public QWidget {
    Q_OBJECT
public:
    explicit MobileFooter(UiContext *context, QWidget *parent = nullptr);
    void setTagline(const QString &appTagline);
    QString taglineLine() const;

private:
    HomeLabel *_tagline;
};

// The foot of the wide home: a dark navy card with the light word mark and, at the end, the site links
// and the publisher's notice in faint white. Inert.
class WideFooter : public QWidget {
    Q_OBJECT
public:
    explicit WideFooter(UiContext *context, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace quorvane::ui::home
