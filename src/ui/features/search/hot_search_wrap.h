#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace quorvane::ui {

class HotSearchChip;
class UiContext;
class WrapLayout;

// The hot search terms as chips in a wrapping row, 8 px apart both ways, the first three ranked. A tap
// on a chip hands its term to the pick callback.
class HotSearchWrap : public QWidget {
    Q_OBJECT
public:
    HotSearchWrap(UiContext *context, std::function<void(const QString &)> onPick, QWidget *parent = nullptr);

    // Builds the chips anew only when the terms differ from those shown.
    void setTerms(const QStringList &terms);
    const QStringList &terms() const { return _terms; }
    QList<HotSearchChip *> chips() const;

private:
    UiContext *_context;
    std::function<void(const QString &)> _onPick;
    WrapLayout *_wrap;
    QStringList _terms;
};

} // namespace quorvane::ui
