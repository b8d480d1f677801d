#include "ui/features/home/section_title_row.h"

#include "core/theme/story_colors.h"
#include "ui/features/home/home_label.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/tag_pill.h"

#include <QHBoxLayout>
#include <QPainter>

namespace quorvane::ui::home {

namespace {

// The literal of the offline pill, the same in every language.
const QString kOfflineLabel = QStringLiteral("OFFLINE");

class AccentDot : public QWidget {
public:
    explicit AccentDot(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
        setFixedSize(8, 8);
        _context->follow(this);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(_context->theme().colors().accent);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    UiContext *_context;
};

} // namespace

SectionTitleRow::SectionTitleRow(UiContext *context, Form form, QWidget *parent) : QWidget(parent), _form(form) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    _title = new HomeLabel(context, TextRole::TitleLarge, form == Form::Wide ? 22 : 19, 800, HomeLabel::Tone::Ink, this);
    row->addWidget(_title, 0, Qt::AlignVCenter);
    if (form == Form::Mobile) {
        _countPill = new TagPill(context, {.label = QStringLiteral("0"), .color = context->theme().colors().accent}, {}, this);
        row->addWidget(_countPill, 0, Qt::AlignVCenter);
        row->addStretch(1);
        _offlinePill = new TagPill(context, {.label = kOfflineLabel, .color = QColor::fromRgba(brand::breaking), .icon = QStringLiteral("cloud_off")}, {}, this);
        _offlinePill->hide();
        row->addWidget(_offlinePill, 0, Qt::AlignVCenter);
    } else {
        row->addWidget(new AccentDot(context, this), 0, Qt::AlignVCenter);
        row->addStretch(1);
        _countText = new HomeLabel(context, TextRole::LabelLarge, 13, 600, HomeLabel::Tone::Muted, this);
        row->addWidget(_countText, 0, Qt::AlignVCenter);
    }
    // The title takes what is left, cut with an ellipsis when short of room.
    _title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->setStretchFactor(_title, 0);
}

void SectionTitleRow::setContent(const QString &title, int count, const QString &countText, bool offline) {
    _title->setText(title);
    if (_form == Form::Mobile) {
        TagPillLook look = _countPill->look();
        if (look.label != QString::number(count)) {
            look.label = QString::number(count);
            _countPill->setLook(look);
        }
        _offlinePill->setVisible(offline);
    } else {
        _countText->setText(countText);
    }
}

QString SectionTitleRow::title() const { return _title->text(); }

QString SectionTitleRow::countLabel() const { return _form == Form::Mobile ? _countPill->look().label : _countText->text(); }

bool SectionTitleRow::showsOffline() const { return _offlinePill && !_offlinePill->isHidden(); }

} // namespace quorvane::ui::home
