#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>

class QVariantAnimation;

namespace quorvane::app {

// Holds one page at a time, filling itself. A new page takes the old one's place with a cross-fade: for
// 550 ms the new page fades in on an ease-out cubic curve over the old one fading out on an ease-in
// cubic curve (drawn from pictures of both, taken when the change began; no input meanwhile). The old
// page is deleted at once (later, if it is mid-event). Without animations the change is instant.
class CrossFade : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuration{550};

    CrossFade(QWidget *parent = nullptr);
    ~CrossFade() override;

    // Takes ownership of `page` and shows it in place of the current one, fading when `animate`.
    void setPage(QWidget *page, bool animate);
    QWidget *page() const { return _page; }
    bool isFading() const { return _cover != nullptr; }
    // The fade's progress (0 … 1), or 1 when none runs.
    qreal progress() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Cover;
    void finish();

    QPointer<QWidget> _page;
    Cover *_cover = nullptr;
};

} // namespace quorvane::app
