#pragma once

#include "core/models/news.h"
#include "ui/screen_services.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>

#include <QCoroTask>

#include <functional>

class QLineEdit;

namespace quorvane::ui {

class FlatTextButton;
class LineLabel;
class SoftIconButton;
class TextView;

// The reading view's comments: how many the story has, the first three, and for a signed-in reader a
// one-line field to post a short comment (a signed-out reader gets a button that opens sign-in). It loads
// once when it is made and again after each of the reader's own successful posts. Comments are plain
// text.
class CommentsCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShownComments = 3;
    static constexpr int kMaxLength = 200;

    CommentsCard(ScreenServices services, NewsArticle story, std::function<void()> onSignIn, QWidget *parent = nullptr);

    // Brings the texts and the signed-in parts up to date with the state.
    void refresh();

    const QList<QJsonObject> &comments() const { return _comments; }
    bool posting() const { return _posting; }
    const QString &error() const { return _error; }
    QLineEdit *input() const { return _input; }
    SoftIconButton *sendButton() const { return _send; }
    FlatTextButton *signInButton() const { return _signIn; }
    // The number in the header: every comment held, not only those shown.
    QString countText() const;
    // The rows as shown: "name: body" each.
    QStringList shownRows() const;

    // Posts the field's text (the send button's action).
    QCoro::Task<> post();
    // Fetches the comments again; a failure leaves the ones held and reaches the caller only when asked.
    QCoro::Task<> load(bool reportFailure = false);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showComments();
    void showState();

    ScreenServices _services;
    NewsArticle _story;
    QList<QJsonObject> _comments;
    bool _posting = false;
    QString _error;

    LineLabel *_title;
    LineLabel *_count;
    QList<TextView *> _rows;
    TextView *_empty;
    FlatTextButton *_signIn;
    QWidget *_inputRow;
    QLineEdit *_input;
    SoftIconButton *_send;
    TextView *_errorText;
};

} // namespace quorvane::ui
