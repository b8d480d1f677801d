#pragma once

#include <QString>
#include <QWidget>

namespace quorvane {
class L10n;
}

namespace quorvane::ui {

class UiContext;
class TextView;

// The bordered box after the story: a verified mark, "Source · <source>" and the attribution sentence,
// which reads the same in every language.
class SourceNotice : public QWidget {
    Q_OBJECT
public:
    static const QString kAttribution;

    explicit SourceNotice(UiContext *context, QWidget *parent = nullptr);

    void setSource(const L10n &l10n, const QString &source);
    QString heading() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    TextView *_heading;
};

} // namespace quorvane::ui
