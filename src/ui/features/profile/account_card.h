#pragma once

#include "ui/widgets/blocks/tap_target.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace quorvane::ui {

class TextView;
class UiContext;

// The white pill on the account card: "Sign in" or "Sign out".
class AccountPill : public TapTarget {
    Q_OBJECT
public:
    explicit AccountPill(UiContext *context, QWidget *parent = nullptr);
    void setLabel(const QString &label);
    QString label() const { return _label; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
    QString _label;
};

// What the account card shows, all from the state.
struct AccountCardContent {
    QString name;   // the profile's name, or the "profile" text
    QString detail; // the profile's e-mail, or the "guest" text
    QString pill;   // "signIn" or "signOut"
    struct Stat {
        QString value;
        QString label;
    };
    QList<Stat> stats; // favourites, history, language
};

// The blue card at the top of the profile: the avatar, the name over the e-mail, the sign-in or
// sign-out pill, and a translucent strip of three stats. Two faint circles decorate it.
class AccountCard : public QWidget {
    Q_OBJECT
public:
    explicit AccountCard(UiContext *context, QWidget *parent = nullptr);

    void setContent(const AccountCardContent &content);
    void setOnPill(std::function<void()> onPill);

    TextView *name() const { return _name; }
    TextView *detail() const { return _detail; }
    AccountPill *pill() const { return _pill; }
    // The stats as "value label" texts, in order.
    QStringList statTexts() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    TextView *_name;
    TextView *_detail;
    AccountPill *_pill;
    QList<QPair<TextView *, TextView *>> _stats;
    QWidget *_strip;
};

} // namespace quorvane::ui
