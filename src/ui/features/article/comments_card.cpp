/*
 * Shows the first comments of one story under their total count, followed by a sign-in button or
 * an input row, depending on whether AppState holds a profile. The constructor builds the widgets
 * once; later changes only swap their texts, colours and visibility. A post goes out through
 * AppState, then load fetches the whole list again and showComments fills the rows from _comments,
 * while showState mirrors _posting and _error. Both load and post are coroutines started from
 * plain code with detach, and the card may be deleted while they wait, so after a wait they check
 * a QPointer before touching members.
 */
#include "ui/features/article/comments_card.h"

#include "core/async/detach.h"
#include "core/services/json_values.h"
#include "core/state/app_state.h"
#include "ui/controls/flat_text_button.h"
#include "ui/controls/line_label.h"
#include "ui/icons/icon.h"
#include "ui/painting/paint_helpers.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/soft_icon_button.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr qreal kRadius = 18;

// The comment field's rounded white box; the line edit inside it draws no frame of its own.
class InputBox : public QWidget {
public:
    InputBox(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors &colors = _context->theme().colors();
        // Inset by half a pixel so the 1 px outline falls on whole pixels and is not clipped. Half
        // the height as radius makes the ends round: a 40 px high box draws 39 px high with a
        // radius of 19.5.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(colors.line, 1));
        painter.setBrush(colors.surface);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }

private:
    UiContext *_context;
};

// A missing name, or one that is not a JSON string, becomes an empty string.
QString nameOf(const QJsonObject &comment) {
    const QJsonValue name = comment.value(QLatin1StringView("name"));
    return name.isString() ? name.toString() : QString();
}

// Unlike the name, a body of another JSON type is still shown, in the form json::textForm gives
// it; only a missing or null body becomes empty.
QString bodyOf(const QJsonObject &comment) {
    const QJsonValue body = comment.value(QLatin1StringView("body"));
    return body.isUndefined() || body.isNull() ? QString() : json::textForm(body);
}

} // namespace

CommentsCard::CommentsCard(ScreenServices services, NewsArticle story, std::function<void()> onSignIn, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _story(std::move(story)) {
    setObjectName(QStringLiteral("commentsCard"));
    UiContext *ui = _services.ui;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(10);

    auto *header = new QHBoxLayout();
    header->setSpacing(8);
    auto *icon = new Icon(ui, QStringLiteral("forum"), 20, this);
    icon->setColor(ui->theme().colors().accent);
    connect(ui, &UiContext::changed, icon, [ui, icon] { icon->setColor(ui->theme().colors().accent); });
    header->addWidget(icon);
    _title = new LineLabel(ui, {.role = TextRole::TitleSmall, .weight = 800, .tone = LineLabelStyle::Tone::Ink}, {}, this);
    header->addWidget(_title, 1);
    _count = new LineLabel(ui, {.role = TextRole::LabelMedium, .tone = LineLabelStyle::Tone::Muted}, QStringLiteral("0"), this);
    _count->setObjectName(QStringLiteral("commentCount"));
    header->addWidget(_count);
    column->addLayout(header);

    // A fixed set of rows, hidden until there is a comment for them. showComments indexes _rows up
    // to kShownComments, so all of them must exist before applyTheme first runs.
    for (int i = 0; i < kShownComments; ++i) {
        auto *row = new TextView(ui, TextRole::BodyMedium, {}, this);
        row->setMaxLines(2);
        row->setStartAlignedToView(true);
        row->hide();
        _rows.append(row);
        column->addWidget(row);
    }
    _empty = new TextView(ui, TextRole::BodySmall, {}, this);
    _empty->setColor(ui->theme().colors().muted);
    _empty->setStartAlignedToView(true); // English in nine interface languages, at the screen's start
    column->addWidget(_empty);

    _signIn = new FlatTextButton(ui, {}, std::move(onSignIn), QStringLiteral("login"), this);
    _signIn->setObjectName(QStringLiteral("commentLogin"));
    column->addWidget(_signIn, 0, Qt::AlignLeading);

    _inputRow = new QWidget(this);
    auto *inputLine = new QHBoxLayout(_inputRow);
    inputLine->setContentsMargins(0, 0, 0, 0);
    inputLine->setSpacing(8);
    auto *box = new InputBox(ui, _inputRow);
    auto *boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(16, 0, 16, 0);
    _input = new QLineEdit(box);
    _input->setObjectName(QStringLiteral("commentInput"));
    _input->setFrame(false);
    _input->setMaxLength(kMaxLength);
    // The macOS focus ring would follow the line edit's rectangle inside the rounded box.
    _input->setAttribute(Qt::WA_MacShowFocusRect, false);
    _input->setMinimumHeight(40);
    boxLayout->addWidget(_input);
    inputLine->addWidget(box, 1);
    _send = new SoftIconButton(ui, QStringLiteral("send"), [this] { detach(post(), QStringLiteral("posting a comment")); },
                               40, {}, ui->theme().colors().accent, _inputRow);
    _send->setObjectName(QStringLiteral("commentSend"));
    inputLine->addWidget(_send);
    column->addWidget(_inputRow);

    _errorText = new TextView(ui, TextRole::BodySmall, {}, this);
    _errorText->setColor(ui->theme().colors().error);
    _errorText->setStartAlignedToView(true);
    _errorText->hide();
    column->addWidget(_errorText);

    // Colours are copied into the widgets, so each theme change has to set them again. The
    // transparent base lets the rounded box show through the line edit, and showComments is
    // included because the name highlights carry a copied accent colour too.
    const auto applyTheme = [this, ui] {
        QPalette palette = _input->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, ui->theme().colors().ink);
        palette.setColor(QPalette::PlaceholderText, ui->theme().colors().muted);
        _input->setPalette(palette);
        _input->setFont(pixelFont(*ui, 14));
        _errorText->setColor(ui->theme().colors().error);
        _empty->setColor(ui->theme().colors().muted);
        showComments();
    };
    applyTheme();
    connect(ui, &UiContext::changed, this, applyTheme);

    refresh();
    detach(load(), QStringLiteral("loading the comments"));
}

// Takes the language and the sign-in state from AppState as they are now, and needs another call
// when either changes. The comments, the typed text and the error are left alone.
void CommentsCard::refresh() {
    const AppState &state = *_services.state;
    const L10n l10n = state.l10n();
    _title->setText(l10n.t(QStringLiteral("comments")));
    _empty->setText(l10n.t(QStringLiteral("commentsEmpty")));
    _signIn->setLabel(l10n.t(QStringLiteral("commentLogin")));
    _input->setPlaceholderText(l10n.t(QStringLiteral("commentHint")));
    _send->setToolTip(l10n.t(QStringLiteral("comments")));
    const bool signedIn = state.profile().has_value();
    _signIn->setVisible(!signedIn);
    _inputRow->setVisible(signedIn);
}

QString CommentsCard::countText() const { return _count->text(); }

// Counts rows that are not hidden within the card, even while the card itself is off screen.
QStringList CommentsCard::shownRows() const {
    QStringList rows;
    for (const TextView *row : _rows) {
        if (row->isVisibleTo(this)) {
            rows.append(row->text());
        }
    }
    return rows;
}

// Replaces the held comments with a fresh list. With reportFailure set, an error is thrown on to
// the awaiting caller, which is how post shows it; otherwise it ends here quietly.
QCoro::Task<> CommentsCard::load(bool reportFailure) {
    QPointer<CommentsCard> self(this);
    // The result waits in a local until the card is known to be alive. The catch branch needs no
    // such check, as it reads only the parameter, which lives in the coroutine's own frame.
    QList<QJsonObject> comments;
    try {
        comments = co_await _services.state->contentApi().fetchComments(_story.id());
    } catch (const std::exception &) {
        // Unreachable or too slow: the comments held stay as they are.
        if (reportFailure) {
            throw;
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    _comments = std::move(comments);
    showComments();
}

QCoro::Task<> CommentsCard::post() {
    const QString text = _input->text().trimmed();
    // Too short a text is ignored without a message: " a " trims to one character and stops here,
    // "ok" is sent. _posting keeps a second tap from sending the same text again while the first
    // is under way.
    if (text.size() < 2 || _posting) {
        co_return;
    }
    QPointer<CommentsCard> self(this);
    _posting = true;
    _error.clear();
    showState();
    try {
        co_await _services.state->postArticleComment(_story.id(), text);
        if (self) {
            // Cleared only once the comment has been accepted, so a failed post leaves the text in
            // the field for another try. If just the reload fails, the field is already empty and
            // the error shows above the old list.
            _input->clear();
            co_await load(true);
        }
    } catch (const std::exception &e) {
        if (self) {
            _error = QString::fromUtf8(e.what());
        }
    }
    if (!self) {
        co_return;
    }
    // Reached after success and after a caught failure alike, so the send button comes back in
    // both cases.
    _posting = false;
    showState();
}

void CommentsCard::showComments() {
    const QColor nameColor = _services.ui->theme().colors().accent;
    // The count covers the whole list, including comments beyond the rows shown.
    _count->setText(QString::number(_comments.size()));
    for (int i = 0; i < kShownComments; ++i) {
        TextView *row = _rows[i];
        if (i >= _comments.size()) {
            row->hide();
            continue;
        }
        const QString lead = nameOf(_comments[i]) + QStringLiteral(": ");
        row->setText(lead + bodyOf(_comments[i]));
        // The highlight covers the name with its colon and space: "Ana: " is five characters, so
        // the body starts unstyled at index 5.
        row->setHighlights({TextHighlight{.start = 0, .length = int(lead.size()), .foreground = nameColor, .weight = 700}});
        row->show();
    }
    // Also visible before the first load has finished or when it failed, since _comments is empty
    // then too.
    _empty->setVisible(_comments.isEmpty());
}

// While a post is under way the button is disabled and its action emptied; the next call with
// _posting false puts both back. An empty _error hides the error line, so it takes no room in the
// column.
void CommentsCard::showState() {
    _send->setEnabled(!_posting);
    _send->setOnTap(_posting ? std::function<void()>() : [this] { detach(post(), QStringLiteral("posting a comment")); });
    _errorText->setText(_error);
    _errorText->setVisible(!_error.isEmpty());
}

void CommentsCard::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = _services.ui->theme().colors();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors.line, 1));
    // Only a faint tint at 4 % opacity, so whatever lies behind the card shows through.
    painter.setBrush(withOpacity(colors.accent, 0.04));
    painter.drawRoundedRect(box, kRadius, kRadius);
}

} // namespace quorvane::ui
