#include "ui/features/home/mobile_header.h"

#include "core/l10n/l10n.h"
#include "core/theme/story_colors.h"
#include "ui/features/home/category_strip.h"
#include "ui/features/home/home_content.h"
#include "ui/features/home/home_label.h"
#include "ui/features/home/home_style.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/brand_mark.h"
#include "ui/widgets/blocks/soft_icon_button.h"
#include "ui/widgets/blocks/tag_pill.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

namespace quorvane::ui::home {

namespace {

constexpr int kButtonSize = 40;
constexpr int kDotSize = 6;

// The orange dot over the bell's top end corner while alerts are on.
class BellDot : public QWidget {
public:
    explicit BellDot(QWidget *bell) : QWidget(bell) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(kDotSize + 2, kDotSize + 2);
        bell->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange) {
            place();
        }
        return false;
    }

    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(brand::breaking));
        painter.drawEllipse(QRectF(1, 1, kDotSize, kDotSize));
    }

private:
    void place() {
        const QWidget *bell = parentWidget();
        const int inset = bell->width() / 5;
        const int x = isRightToLeft() ? inset - 1 : bell->width() - inset - width() + 1;
        move(x, inset - 1);
    }
};

} // namespace

MobileHeader::MobileHeader(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _context->follow(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kMobileMargin, 14, kMobileMargin, 0);
    column->setSpacing(10);

    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(new BrandMark(context, {.compact = true, .light = false, .showTagline = true}, this), 0, Qt::AlignVCenter);
    top->addStretch(1);
    _leaderboard = new SoftIconButton(context, QStringLiteral("leaderboard"), [this] { emit leaderboardTapped(); }, kButtonSize, {}, {}, this);
    _search = new SoftIconButton(context, QStringLiteral("search"), [this] { emit searchTapped(); }, kButtonSize, {}, {}, this);
    _bell = new SoftIconButton(context, QStringLiteral("notifications_none"), [this] { emit bellTapped(); }, kButtonSize, {}, {}, this);
    _bellDot = new BellDot(_bell);
    for (QWidget *button : {static_cast<QWidget *>(_leaderboard), static_cast<QWidget *>(_search), static_cast<QWidget *>(_bell)}) {
        top->addWidget(button, 0, Qt::AlignVCenter);
    }
    column->addLayout(top);

    auto *edition = new QHBoxLayout;
    edition->setSpacing(8);
    _languagePill = new TagPill(context, {.label = {}, .color = context->theme().colors().accent, .icon = QStringLiteral("language")}, {}, this);
    edition->addWidget(_languagePill, 0, Qt::AlignVCenter);
    _edition = new HomeLabel(context, TextRole::BodySmall, 12, 500, HomeLabel::Tone::Muted, this);
    _edition->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    edition->addWidget(_edition, 1, Qt::AlignVCenter);
    column->addLayout(edition);

    _strip = new CategoryStrip(context, homeStripCategories(), this);
    connect(_strip, &CategoryStrip::categoryTapped, this, &MobileHeader::categoryTapped);
    column->addWidget(_strip);
}

void MobileHeader::setContent(const HomeContent &content) {
    const L10n l10n(content.language);
    _leaderboard->setToolTip(l10n.t(QStringLiteral("trending")));
    _search->setToolTip(l10n.t(QStringLiteral("navSearch")));
    _bell->setToolTip(l10n.t(QStringLiteral("notifications")));
    _leaderboard->setAccessibleName(_leaderboard->toolTip());
    _search->setAccessibleName(_search->toolTip());
    _bell->setAccessibleName(_bell->toolTip());
    _bellDot->setVisible(content.notificationsEnabled);

    TagPillLook pill = _languagePill->look();
    if (pill.label != content.language.nativeName()) {
        pill.label = content.language.nativeName();
        _languagePill->setLook(pill);
    }
    _edition->setText(l10n.shortDate(content.now) + QStringLiteral(" · ") + l10n.t(QStringLiteral("editionNote")));

    QStringList labels;
    for (const NewsCategory category : homeStripCategories()) {
        labels.append(l10n.t(category.labelKey()));
    }
    _strip->setSelection(content.category, labels);
}

bool MobileHeader::showsBellDot() const { return !_bellDot->isHidden(); }

QString MobileHeader::editionLine() const { return _edition->text(); }

void MobileHeader::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const AppColors &colors = _context->theme().colors();
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, withAlpha(colors.accent, _context->theme().isDark() ? 0.16 : 0.10));
    gradient.setColorAt(1, withAlpha(colors.accent, 0));
    painter.fillRect(rect(), colors.pageBackground);
    painter.fillRect(rect(), gradient);
}

} // namespace quorvane::ui::home
