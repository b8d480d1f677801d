#include "ui/features/article/article_heading.h"

#include "core/l10n/l10n.h"
#include "core/theme/story_colors.h"
#include "ui/features/article/meta_line.h"
#include "ui/features/article/reading_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/category_color.h"
#include "ui/widgets/blocks/tag_pill.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

// A one-pixel rule in the theme's line colour.
class Divider : public QWidget {
public:
    Divider(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
        _context->follow(this);
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), _context->theme().colors().line); }

private:
    UiContext *_context;
};

// The mark of a story kept offline, the same in every interface language.
constexpr QStringView kOfflineLabel = u"已离线";

TextStyle titleStyle(const UiContext &context, qreal size) {
    TextStyle style = context.textStyle(TextRole::DisplayLarge);
    style.size = size;
    style.height = 1.13;
    style.letterSpacing = -0.8;
    return style;
}

TextStyle subtitleStyle(const UiContext &context) {
    TextStyle style = context.textStyle(TextRole::BodyLarge);
    style.size = 16;
    style.height = 1.55;
    style.color = context.theme().colors().muted;
    return style;
}

} // namespace

ArticleHeading::ArticleHeading(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *pills = new QHBoxLayout();
    pills->setSpacing(8);
    _category = new TagPill(context, {}, {}, this);
    _breaking = new TagPill(context, {}, {}, this);
    _listen = new TagPill(context, {}, {}, this);
    pills->addWidget(_category);
    pills->addWidget(_breaking);
    pills->addStretch(1);
    pills->addWidget(_listen);
    column->addLayout(pills);
    column->addSpacing(16);

    _title = new ReadingText(context, titleStyle(*context, 44), this);
    column->addWidget(_title);
    _subtitle = new ReadingText(context, subtitleStyle(*context), this);
    _subtitle->setContentsMargins(0, 12, 0, 0);
    column->addWidget(_subtitle);
    column->addSpacing(14);
    _meta = new MetaLine(context, this);
    column->addWidget(_meta);
    column->addSpacing(18);
    column->addWidget(new Divider(context, this));

    connect(context, &UiContext::changed, this, &ArticleHeading::restyle);
}

qreal ArticleHeading::titleSizeFor(int windowWidth) { return windowWidth < 500 ? 30 : windowWidth < 1000 ? 38 : 44; }

void ArticleHeading::setWindowWidth(int width) {
    _windowWidth = width;
    _title->setStyle(titleStyle(*_context, titleSizeFor(width)));
}

void ArticleHeading::restyle() {
    _title->setStyle(titleStyle(*_context, titleSizeFor(_windowWidth)));
    _subtitle->setStyle(subtitleStyle(*_context));
}

void ArticleHeading::setStory(const NewsArticle &story, AppLanguage language, const L10n &l10n, bool offline) {
    const ArticleText &text = story.textFor(language);
    _category->setLook({l10n.t(story.category().labelKey()), categoryColor(story.category()), true});
    _breaking->setLook({l10n.t(QStringLiteral("breaking")), QColor::fromRgba(brand::breaking), true});
    _breaking->setVisible(story.breaking());
    _listen->setLook({l10n.t(QStringLiteral("listen")), _context->theme().colors().accent, false,
                      QStringLiteral("graphic_eq")});
    _listen->setVisible(story.audioAvailable());

    _title->setText(text.title());
    _subtitle->setText(text.subtitle().value_or(QString()));
    _subtitle->setVisible(text.subtitle().has_value() && !text.subtitle()->isEmpty());

    const QDateTime published = story.publishedAt();
    QList<MetaLine::Item> items;
    if (!story.source().isEmpty()) {
        items.append({QStringLiteral("newspaper"), story.source()});
    }
    if (offline) {
        items.append({QStringLiteral("offline_pin"), kOfflineLabel.toString(), true});
    }
    items.append({QStringLiteral("schedule"), l10n.shortDate(published) + QStringLiteral(" · ") + l10n.timeAgo(published)});
    items.append({QStringLiteral("visibility"), story.formattedViews(language) + u' ' + l10n.t(QStringLiteral("views"))});
    items.append({QStringLiteral("menu_book"),
                  l10n.t(QStringLiteral("readTime"), {{QStringLiteral("n"), QString::number(story.readMinutes(language))}})});
    _meta->setItems(items);
}

} // namespace quorvane::ui
