#include "ui/features/onboarding/onboarding_hero_panel.h"

#include "ui/features/onboarding/onboarding_buttons.h"
#include "ui/features/onboarding/onboarding_style.h"
#include "ui/features/onboarding/onboarding_text.h"
#include "ui/icons/icon_painter.h"
#include "ui/images/sized_picture.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/brand_mark.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace quorvane::ui {

using namespace onboarding;

namespace {

const QString kPicture = QStringLiteral("mountains.jpg");

// The orange pill naming the chosen edition: "EN · ENGLISH".
class EditionPill : public QWidget {
public:
    EditionPill(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
        _context->follow(this);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    void setLanguage(AppLanguage language) {
        _text = language.shortLabel() + QStringLiteral(" · ") + language.englishName().toUpper();
        setAccessibleName(_text);
        updateGeometry();
        update();
    }
    QSize sizeHint() const override {
        const QFontMetricsF metrics(font());
        return QSizeF(metrics.horizontalAdvance(_text) + 22, metrics.height() + 10).toSize();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(faded(QColor::fromRgba(editionPill), 0.9));
        const QRectF box(rect());
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(font());
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextForceLeftToRight, _text);
    }

private:
    QFont font() const {
        // The edition's name is Latin in every interface language, so its letters may be spaced.
        QFont font = pageFont(_context, 9, 900);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
        return font;
    }
    UiContext *_context;
    QString _text;
};

// The three feature chips in a row that wraps: "11 editions", "Offline", "Read aloud" (the same in every
// language).
class FeatureChips : public QWidget {
public:
    explicit FeatureChips(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
        _context->follow(this);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const QList<QRectF> boxes = place(width);
        return boxes.isEmpty() ? 0 : int(std::ceil(boxes.constLast().bottom()));
    }
    QSize sizeHint() const override {
        const QList<QRectF> boxes = place(100000);
        return QSizeF(boxes.constLast().right(), boxes.constLast().bottom()).toSize();
    }
    QSize minimumSizeHint() const override { return {0, int(std::ceil(chipHeight()))}; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QFont font = labelFont();
        painter.setFont(font);
        const QList<QRectF> boxes = place(width());
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            QRectF box = boxes[i];
            if (rtl) {
                box.moveLeft(width() - box.right());
            }
            painter.setPen(QPen(whiteAt(16), 1));
            painter.setBrush(whiteAt(12));
            const QRectF outline = box.adjusted(0.5, 0.5, -0.5, -0.5);
            painter.drawRoundedRect(outline, outline.height() / 2, outline.height() / 2);
            QRectF icon(box.left() + 10, box.center().y() - 6, 12, 12);
            QRectF label(icon.right() + 5, box.top(), box.width() - 10 - 12 - 5 - 10, box.height());
            if (rtl) {
                icon.moveLeft(box.right() - 10 - 12);
                label.moveLeft(box.left() + 10);
            }
            IconPainter::paint(&painter, icon, chips()[i].first, whiteAt(70));
            painter.setPen(whiteAt(70));
            // The chips' texts are English in every interface language: they keep their own order.
            painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextForceLeftToRight, chips()[i].second);
        }
    }

private:
    static const QList<std::pair<QString, QString>> &chips() {
        static const QList<std::pair<QString, QString>> list{{QStringLiteral("translate"), QStringLiteral("11 editions")},
                                                             {QStringLiteral("cloud_off"), QStringLiteral("Offline")},
                                                             {QStringLiteral("headphones"), QStringLiteral("Read aloud")}};
        return list;
    }
    QFont labelFont() const { return pageFont(_context, 10, 600); }
    qreal chipHeight() const { return QFontMetricsF(labelFont()).height() + 12; }
    // Chip boxes laid from the start, wrapping to a new line when the next one does not fit.
    QList<QRectF> place(int width) const {
        const QFontMetricsF metrics(labelFont());
        const qreal height = chipHeight();
        const qreal gap = 8;
        QList<QRectF> boxes;
        qreal x = 0;
        qreal y = 0;
        for (const auto &[icon, label] : chips()) {
            const qreal chipWidth = 10 + 12 + 5 + metrics.horizontalAdvance(label) + 10;
            if (x > 0 && x + chipWidth > width) {
                x = 0;
                y += height + gap;
            }
            boxes.append(QRectF(x, y, chipWidth, height));
            x += chipWidth + gap;
        }
        return boxes;
    }
    UiContext *_context;
};

} // namespace

OnboardingHeroPanel::OnboardingHeroPanel(UiContext *context, ImageLoader images, QWidget *parent)
    : QWidget(parent), _context(context), _picture(new SizedPicture(std::move(images), this)) {
    _context->follow(this);
    setObjectName(QStringLiteral("onboarding-hero"));

    _column = new QVBoxLayout(this);
    _column->setSpacing(0);
    _brand = new BrandMark(context, {}, this);
    _pill = new EditionPill(context, this);
    _title = new OnboardingText(context, {}, this);
    _title->setColor(Qt::white);
    _body = new OnboardingText(context, {.size = 13.5, .weight = 400, .lineHeight = 1.6}, this);
    _body->setColor(whiteAt(70));
    _chips = new FeatureChips(context, this);
    _skip = new OnboardingSkipButton(context, this);
    connect(_skip, &QAbstractButton::clicked, this, &OnboardingHeroPanel::skipPressed);

    arrange();
    connect(_picture, &SizedPicture::changed, this, qOverload<>(&QWidget::update));
    _picture->setSource(kPicture, QString(), QSize());
}

bool OnboardingHeroPanel::hasPicture() const { return _picture->picture().has_value(); }

void OnboardingHeroPanel::setWide(bool wide) {
    if (_wide != wide) {
        _wide = wide;
        arrange();
        update();
    }
}

void OnboardingHeroPanel::setLanguage(AppLanguage language) {
    _language = language;
    static_cast<EditionPill *>(_pill)->setLanguage(language);
}

void OnboardingHeroPanel::setTexts(const QString &skip, const QString &title, const QString &body) {
    _skip->setText(skip);
    _skip->setAccessibleName(skip);
    _skip->adjustSize();
    placeSkip();
    _title->setText(title);
    _body->setText(body);
}

void OnboardingHeroPanel::arrange() {
    while (_column->count() > 0) {
        delete _column->takeAt(0);
    }
    if (_wide) {
        _column->setContentsMargins(26, 30, 26, 34);
    } else {
        _column->setContentsMargins(26, 26, 26, 26);
    }
    _title->setLook({.size = _wide ? 46.0 : 28.0, .weight = 800, .letterSpacing = -1.3, .lineHeight = 1.08});
    auto *brand = static_cast<BrandMark *>(_brand);
    if (_wide) {
        // The word mark with its tagline at the top, the rest at the bottom.
        brand->setLook({.compact = false, .light = true, .showTagline = true});
        _column->addWidget(_brand);
        _column->addStretch(1);
    } else {
        // All at the bottom, the compact word mark first.
        brand->setLook({.compact = true, .light = true, .showTagline = false});
        _column->addStretch(1);
        _column->addWidget(_brand);
        _column->addSpacing(24);
    }
    _column->addWidget(_pill, 0, Qt::AlignLeading);
    _column->addSpacing(14);
    _column->addWidget(_title);
    _column->addSpacing(12);
    _column->addWidget(_body);
    _column->addSpacing(20);
    _column->addWidget(_chips);
}

void OnboardingHeroPanel::placeSkip() {
    const QSize size = _skip->sizeHint();
    const int x = layoutDirection() == Qt::RightToLeft ? 18 : width() - 18 - size.width();
    _skip->setGeometry(x, 18, size.width(), size.height());
    _skip->raise();
}

void OnboardingHeroPanel::resizeEvent(QResizeEvent *) { placeSkip(); }

void OnboardingHeroPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    QPainterPath clip;
    clip.addRoundedRect(box, radius(), radius());
    painter.setClipPath(clip);

    // The picture is decoded for the size painted at.
    _picture->setPixels(drawnPixels(*this, devicePixelRatioF()));
    if (const std::optional<NewsPicture> &picture = _picture->picture()) {
        paintNewsPicture(&painter, box, *picture, ImageFit::Cover);
    } else {
        painter.fillRect(box, _context->theme().colors().surfaceContainerHighest);
    }
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0.1, QColor::fromRgba(heroShadeTop));
    shade.setColorAt(1.0, QColor::fromRgba(heroShadeBottom));
    painter.fillRect(box, shade);
}

} // namespace quorvane::ui
