#pragma once

#include "ui/text/paragraph_layout.h"
#include "ui/widgets/blocks/tap_target.h"

#include <QWidget>

#include <functional>

namespace quorvane::ui {

class UiContext;

// A text button in the accent colour: the header's "clear history", "manage" and "done".
class SavedTextButton : public TapTarget {
    Q_OBJECT
public:
    explicit SavedTextButton(UiContext *context, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const { return _label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
};

// The saved screen's header: the title, under it the edition's native name and the tagline in muted
// text, and at the end at most one text button.
class SavedHeader : public QWidget {
    Q_OBJECT
public:
    explicit SavedHeader(UiContext *context, QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &subtitle);
    // No label hides the button.
    void setAction(const QString &label, std::function<void()> onTap);
    SavedTextButton *actionButton() const { return _action; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    qreal textWidth(int width) const;
    void sync() const;
    void placeAction();

    UiContext *_context;
    mutable ParagraphLayout _title;
    mutable ParagraphLayout _subtitle;
    SavedTextButton *_action;
};

} // namespace quorvane::ui
