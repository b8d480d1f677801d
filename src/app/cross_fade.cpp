#include "app/cross_fade.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>

namespace quorvane::app {

// Covers the switcher while the pages cross-fade: the old page's picture fading out under the new
// page's picture fading in. Swallows input meanwhile.
class CrossFade::Cover : public QWidget {
public:
    Cover(QWidget *parent, QPixmap outgoing, QPixmap incoming)
        : QWidget(parent), _outgoing(std::move(outgoing)), _incoming(std::move(incoming)), animation(new QVariantAnimation(this)) {
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        animation->setDuration(int(kDuration.count()));
        connect(animation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }

    QVariantAnimation *animation;

protected:
    void paintEvent(QPaintEvent *) override {
        const qreal t = animation->currentValue().toReal();
        QPainter painter(this);
        painter.setOpacity(QEasingCurve(QEasingCurve::InCubic).valueForProgress(1 - t));
        painter.drawPixmap(0, 0, _outgoing);
        painter.setOpacity(QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t));
        painter.drawPixmap(0, 0, _incoming);
    }
    void mousePressEvent(QMouseEvent *) override {}
    void mouseReleaseEvent(QMouseEvent *) override {}
    void mouseDoubleClickEvent(QMouseEvent *) override {}
    void wheelEvent(QWheelEvent *) override {}

private:
    QPixmap _outgoing;
    QPixmap _incoming;
};

namespace {

// Polishes `page` and runs the layout passes it has pending, so that a picture of it shows it as it will
// stand, not as it was first created.
void layOutNow(QWidget *page) {
    page->ensurePolished();
    // Each pass may size children whose own layouts then ask for one.
    for (int pass = 0; pass < 8; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (QLayout *layout = page->layout()) {
            layout->activate();
        }
    }
}

} // namespace

CrossFade::CrossFade(QWidget *parent) : QWidget(parent) {}

CrossFade::~CrossFade() {
    if (_cover) {
        _cover->animation->disconnect(this);
    }
}

qreal CrossFade::progress() const { return _cover ? _cover->animation->currentValue().toReal() : 1.0; }

void CrossFade::setPage(QWidget *page, bool animate) {
    finish();
    QPointer<QWidget> leaving = _page;
    page->setParent(this);
    page->setGeometry(rect());
    page->show();
    _page = page;
    if (animate && leaving && isVisible() && !size().isEmpty()) {
        layOutNow(page);
        QPixmap outgoing = leaving->grab();
        QPixmap incoming = page->grab();
        _cover = new Cover(this, std::move(outgoing), std::move(incoming));
        _cover->setGeometry(rect());
        _cover->show();
        _cover->raise();
        connect(_cover->animation, &QVariantAnimation::finished, this, &CrossFade::finish);
        _cover->animation->start();
    }
    if (leaving) {
        leaving->hide();
        leaving->deleteLater();
    }
}

void CrossFade::finish() {
    Cover *cover = std::exchange(_cover, nullptr);
    if (!cover) {
        return;
    }
    cover->animation->disconnect(this);
    cover->animation->stop();
    cover->hide();
    // Possibly inside the animation's own signal.
    cover->deleteLater();
}

void CrossFade::resizeEvent(QResizeEvent *) {
    if (_page) {
        _page->setGeometry(rect());
    }
    if (_cover) {
        _cover->setGeometry(rect());
    }
}

} // namespace quorvane::app
