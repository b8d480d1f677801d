#pragma once

#include <QColor>
#include <QFont>
#include <QTextEdit>

namespace quorvane::ui {

// Read-only plain text the reader can select and copy, wrapped anywhere when a word is longer than the
// line (secrets, addresses, codes). No frame, no scroll bars, a see-through background; as tall as its
// text at the given width.
class SelectableText : public QTextEdit {
    Q_OBJECT
public:
    SelectableText(const QString &text, const QFont &font, const QColor &color, QWidget *parent = nullptr);

    QString text() const { return toPlainText(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void alignToDirection();
};

} // namespace quorvane::ui
