#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

namespace quorvane {
class L10n;
}

namespace quorvane::ui {

class UiContext;
class WrapLayout;
class TextView;

// The story's tags: the heading "Tags" and a wrapping row of accent pills reading "# <tag>". Hidden when
// the story has no tags. A tap on a pill hands its tag to the callback.
class TagsBlock : public QWidget {
    Q_OBJECT
public:
    TagsBlock(UiContext *context, std::function<void(const QString &)> onTag, QWidget *parent = nullptr);

    void setTags(const L10n &l10n, const QStringList &tags);
    const QStringList &tags() const { return _tags; }
    // The pill of the tag at `index`, for tests.
    QWidget *pillAt(int index) const;

private:
    UiContext *_context;
    std::function<void(const QString &)> _onTag;
    TextView *_heading;
    QWidget *_pills;
    WrapLayout *_flow;
    QStringList _tags;
};

} // namespace quorvane::ui
