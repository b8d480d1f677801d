#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QAbstractScrollArea;

namespace quorvane::ui {

// Keeps a scroll view's vertical place under a page-storage key ("search", "channels", …). Places are
// kept on the top-level window, which outlives the screens: the shell makes a screen anew when the
// reader comes back to a section or closes a story, and the new screen's view goes back to the place
// the last one with the same key had, as soon as its content is long enough to show it.
class KeptScroll : public QObject {
    Q_OBJECT
public:
    // Owned by `area`. An empty key keeps nothing.
    KeptScroll(QAbstractScrollArea *area, QString key);

    const QString &key() const { return _key; }
    // Goes on under another key: the view goes to that key's place once its content allows.
    void setKey(const QString &key);

    // The place kept under `key` on `window` (0 when none).
    static int keptPlace(const QWidget *window, const QString &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QByteArray propertyName(const QString &key);
    void aimAtKeptPlace();
    void tryToReach();
    void valueChanged(int value);

    QAbstractScrollArea *_area;
    QString _key;
    std::optional<int> _wanted; // a place to go back to, while the content is not yet long enough
    bool _moving = false;
};

} // namespace quorvane::ui
