#pragma once

#include "ui/screen_services.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

class QScrollArea;
class QVBoxLayout;

namespace quorvane::ui {

class AccountCard;
class LineLabel;
class PageSurface;
class SectionLabel;
class SettingTile;
class ShortcutsCard;
class TextView;

// The profile section: in one scrolling column (at most 860 wide) the account card, the appearance,
// reading and cache settings, the entries to the inbox, the offline list and the interests, the reading
// streak and the content source, the account's security rows while signed in, the keyboard shortcuts
// on wide windows, and a footer. It reads the state afresh on every change and changes it only through
// its operations. Its own state is the measured size of the cache.
class ProfileScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProfileScreen(ScreenServices services, QWidget *parent = nullptr);
    ~ProfileScreen() override;

    // The row under its name ("language", "voice", "clearCache", …), for tests and the screenshot tool.
    SettingTile *row(const QString &name) const { return _rows.value(name); }
    AccountCard *accountCard() const { return _account; }
    ShortcutsCard *shortcutsCard() const { return _shortcuts; }
    QScrollArea *scrollArea() const { return _scroll; }
    // What the clear-cache row shows: the measured size, or the loading text while it is measured.
    QString cacheSizeText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    SettingTile *addRow(QWidget *card, const QString &name, const char *icon, unsigned accent);
    void refresh();
    void applyMetrics();
    bool isWide() const;

    void measureCache();
    QCoro::Task<> measureCacheSize();
    QCoro::Task<> clearCache();
    QCoro::Task<> refreshContentSource();
    void showSnack(const QString &text, int milliseconds = 4000);
    void pushPage(QWidget *page);

    // The entries of sheets and pages built elsewhere; they open nothing until those are joined in.
    void openSignIn();
    void openMfaSettings();
    void openPasskeySettings();
    void openReadAloudSettings();
    void openNotificationInbox();
    void openMyInterests();

    ScreenServices _services;
    bool _wide = false;
    std::optional<qint64> _cacheBytes; // none while measuring
    int _measureRun = 0;               // drops a measurement that a later one has overtaken

    QScrollArea *_scroll;
    PageSurface *_page;
    QWidget *_column;
    QVBoxLayout *_columnLayout;
    LineLabel *_title;
    AccountCard *_account;
    QHash<QString, SectionLabel *> _labels;
    QHash<QString, SettingTile *> _rows;
    SectionLabel *_desktopLabel;
    ShortcutsCard *_shortcuts;
    TextView *_tagline;
    LineLabel *_languageLine;
};

} // namespace quorvane::ui
