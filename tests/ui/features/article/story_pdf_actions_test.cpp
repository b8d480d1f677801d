// Exporting and printing a story from the reading view: the file name, the action labels, the save
// dialog, the written file, the print hand-over (with a stand-in `lp` on PATH) and the messages.

#include "ui/features/article/article_screen.h"
#include "ui/features/article/article_toolbar.h"
#include "ui/features/article/story_pdf_actions.h"
#include "ui/widgets/blocks/soft_icon_button.h"

#include "screen_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::ScreenFixture;

namespace {

// The story has English and Chinese texts and no others, so German and Korean exercise the
// fallback. Just the English title varies; the Chinese one is fixed.
NewsArticle storyTitled(const QString &englishTitle, const QString &id = QStringLiteral("story-7")) {
    ArticleTexts texts;
    texts.insert(QStringLiteral("en"), ArticleText({.title = englishTitle,
                                                    .summary = QStringLiteral("Summary"),
                                                    .paragraphs = {QStringLiteral("One paragraph.")}}));
    texts.insert(QStringLiteral("zh-CN"), ArticleText({.title = QStringLiteral("中文标题"),
                                                       .summary = QStringLiteral("摘要"),
                                                       .paragraphs = {QStringLiteral("一段。")}}));
    return NewsArticle({.id = id,
                        .category = NewsCategory::World,
                        .publishedAt = QDateTime(QDate(2026, 3, 14), QTime(8, 0)),
                        .source = QStringLiteral("Wire"),
                        .texts = texts});
}

// A file that cannot be opened reads as empty, so a missing PDF fails the "%PDF-" check instead of
// needing a check of its own.
QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The reading view of one story in a window `width` wide.
struct PdfFixture : ScreenFixture {
    // Turns null by itself when the screen is deleted, which noMessageOnceTheViewIsGone() does in
    // the middle of an export.
    QPointer<ArticleScreen> screen;

    // The default title holds characters that file names refuse, so the export and print tests see
    // it as "Markets_ up_down_".
    explicit PdfFixture(AppLanguage language = AppLanguage::English, int width = 1280,
                        const NewsArticle &story = storyTitled(QStringLiteral("Markets: up/down?")))
        : ScreenFixture(language) {
        screen = new ArticleScreen(services(), story);
        show(screen, {width, 800});
    }

    // Looked up afresh on each call, and needs a screen that is still alive.
    ArticleToolbar *toolbar() const { return screen->findChild<ArticleToolbar *>(); }
};

// A stand-in `lp` in a folder of its own: writes its arguments, one a line, to `args`, prints `say` and
// exits with `exitCode`.
struct FakeLp {
    QTemporaryDir dir;
    // Initialised before the constructor body replaces PATH, so it holds the value to put back.
    QByteArray savedPath = qgetenv("PATH");

    FakeLp(int exitCode = 0, const QByteArray &say = {}) {
        const QString script = dir.filePath(QStringLiteral("lp"));
        QFile file(script);
        if (file.open(QIODevice::WriteOnly)) {
            // Quoting "$@" keeps an argument with blanks whole, on one line. `say` goes between
            // single quotes in the script and so must not contain one itself.
            file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + dir.filePath("args").toUtf8() +
                       "\"\necho '" + say + "'\nexit " + QByteArray::number(exitCode) + "\n");
        }
        file.close();
        // Without the execute bit the file would not count as a command when PATH is searched.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // PATH is replaced, not extended, so a real lp on the machine cannot be picked up instead.
        // The script still starts because it names /bin/sh in full.
        qputenv("PATH", dir.path().toUtf8());
    }
    ~FakeLp() { qputenv("PATH", savedPath); }

    // The newline after the last argument would leave an empty piece, which is skipped. The list
    // is also empty when the script never ran.
    QStringList arguments() const {
        return QString::fromUtf8(readAll(dir.filePath(QStringLiteral("args")))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

} // namespace

class StoryPdfActionsTest : public QObject {
    Q_OBJECT

private slots:
    void fileNameFromTheTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");
        // Each refused character standing alone becomes one underscore; the blanks next to it
        // stay.
        QTest::newRow("colon, slash, question mark") << "Markets: up/down? Maybe" << "Markets_ up_down_ Maybe";
        // Nine refused characters in a row collapse into a single underscore.
        QTest::newRow("every refused character, one run") << "a\\/:*?\"<>|b" << "a_b";
        // With nothing left after trimming, the name falls back to "Quorvane-" and the story's id.
        QTest::newRow("blanks only") << "   " << "Quorvane-story-7";
        QTest::newRow("empty") << "" << "Quorvane-story-7";
        // Not the fallback: the colons are replaced first, and the underscore they leave is a
        // name.
        QTest::newRow("colons only") << ":::" << "_";
        // Control characters count as refused, so the pair is one run and gives one underscore.
        QTest::newRow("CR LF pair") << "Line one\r\nLine two" << "Line one_Line two";
        QTest::newRow("other control characters") << QStringLiteral("Tab\there\x01now") << "Tab_here_now";
        QTest::newRow("blanks around") << "  Title  " << "Title";
        // 100 CJK characters are 300 bytes of UTF-8; 66 of them fit in 200.
        QTest::newRow("long CJK title") << QString(100, QChar(0x6C49)) << QString(66, QChar(0x6C49));
        // A letter with its combining accent is one character: never split (3 bytes each).
        QTest::newRow("combining marks stay whole") << QStringLiteral("e\u0301").repeated(100)
                                                    << QStringLiteral("e\u0301").repeated(66);
        // Surrogate pairs: 4 bytes each, 50 fit.
        QTest::newRow("emoji stay whole") << QStringLiteral("\U0001F600").repeated(60) << QStringLiteral("\U0001F600").repeated(50);
        // The 199 letters and the blank make exactly 200 bytes, so the cut falls after the blank.
        // That blank is then trimmed, leaving 199.
        QTest::newRow("cut before a trailing blank") << QString(199, QLatin1Char('a')) + QStringLiteral(" bb")
                                                     << QString(199, QLatin1Char('a'));
    }
    void fileNameFromTheTitle() {
        QFETCH(QString, title);
        QFETCH(QString, expected);
        const QString name = StoryPdfActions::_pdfFileName(storyTitled(title), AppLanguage::English);
        QCOMPARE(name, expected);
        // The limit counts UTF-8 bytes, not characters, and applies to the name before ".pdf" is
        // added.
        QVERIFY(name.toUtf8().size() <= StoryPdfActions::kMaxFileNameBytes);
    }

    void fileNameKeepsTheStorysLanguageFallback() {
        // No German text: the English title, as the view shows it.
        QCOMPARE(StoryPdfActions::_pdfFileName(storyTitled(QStringLiteral("Markets: today")), AppLanguage::German),
                 QStringLiteral("Markets_ today"));
        // Chinese text exists, so its own title is used and the English one passed in plays no
        // part.
        QCOMPARE(StoryPdfActions::_pdfFileName(storyTitled(QStringLiteral("Markets")), AppLanguage::Chinese),
                 QStringLiteral("中文标题"));
    }

    void labelsByLanguageWithEnglishFallback_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en print") << "en" << "print" << "Print article";
        QTest::newRow("ko export") << "ko" << "exportPdf" << "PDF 내보내기";
        QTest::newRow("ko exported") << "ko" << "pdfExported" << "PDF 저장됨";
        QTest::newRow("fr typographic apostrophe") << "fr" << "print" << "Imprimer l\u2019article";
        QTest::newRow("ug print error") << "ug" << "printError" << "بېسىش مەغلۇپ بولدى";
        // A key without a label gives an empty string, not the key itself.
        QTest::newRow("unknown key") << "de" << "share" << "";
    }
    void labelsByLanguageWithEnglishFallback() {
        QFETCH(QString, code);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(StoryPdfActions::_actionLabel(AppLanguage::fromCode(QStringView(code)), key), expected);
    }

    void printAndExportButtonsFromNineHundredPixels_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("shown");
        // The two rows sit on either side of the limit: at 899 both buttons are hidden, at 900
        // both are shown.
        QTest::newRow("899") << 899 << false;
        QTest::newRow("900") << 900 << true;
    }
    void printAndExportButtonsFromNineHundredPixels() {
        QFETCH(int, width);
        QFETCH(bool, shown);
        PdfFixture fixture(AppLanguage::English, width);
        QCOMPARE(fixture.toolbar()->printButton()->isVisible(), shown);
        QCOMPARE(fixture.toolbar()->exportButton()->isVisible(), shown);
        // Growing the window brings them in.
        fixture.window.resize(1200, 800);
        // The toolbar adapts to the new width through the event loop, so this polls. In the row
        // that starts at 900 the button is already there.
        QTRY_VERIFY(fixture.toolbar()->exportButton()->isVisible());
    }

    void koreanInterfaceExportsUnderTheChosenName() {
        QTemporaryDir target;
        PdfFixture fixture(AppLanguage::Korean);
        QCOMPARE(fixture.toolbar()->exportButton()->toolTip(), QStringLiteral("PDF 내보내기"));
        QCOMPARE(fixture.toolbar()->printButton()->toolTip(), QStringLiteral("기사 인쇄"));
        const QString path = target.filePath(QStringLiteral("chosen.pdf"));
        // Puts other content under the chosen name, so the PDF check further down also proves that
        // the old file was replaced.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file that is replaced");
        old.close();
        // Set before the export starts, since the fake dialog hands it over as soon as it is
        // asked.
        fixture.fakes.saveDialog->answer = path;

        // Runs the export to its end, so the file and the message can be checked straight
        // afterwards.
        testing::runTask(fixture.screen->exportPdf());
        QCOMPARE(fixture.fakes.saveDialog->requests.size(), 1);
        const platform::SaveDialog::Request request = fixture.fakes.saveDialog->requests.first();
        // No Korean text: the English title names the file.
        QCOMPARE(request.suggestedName, QStringLiteral("Markets_ up_down_.pdf"));
        QCOMPARE(request.filterLabel, QStringLiteral("PDF"));
        QCOMPARE(request.extension, QStringLiteral("pdf"));
        // PDF files begin with this marker, which the older text did not have.
        QVERIFY(readAll(path).startsWith("%PDF-"));
        QCOMPARE(fixture.overlays->snackBarText(), QStringLiteral("PDF 저장됨"));
        // Nothing but the file itself is left in the folder (no temporary copy).
        QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{QStringLiteral("chosen.pdf")});
    }

    void cancellingTheDialogWritesAndSaysNothing() {
        PdfFixture fixture;
        // An empty answer is how the dialog reports that the reader cancelled.
        fixture.fakes.saveDialog->answer = std::nullopt;
        testing::runTask(fixture.screen->exportPdf());
        QCOMPARE(fixture.fakes.saveDialog->requests.size(), 1);
        // The dialog was asked once, yet neither success nor failure is announced: cancelling is
        // not an error.
        QCOMPARE(fixture.overlays->snackBarText(), QString());
    }

    void exportFailureShowsTheErrorAndKeepsTheOldFile() {
        QTemporaryDir target;
        PdfFixture fixture;
        // A folder stands where the file should go: the write fails.
        const QString path = target.filePath(QStringLiteral("taken.pdf"));
        // A folder of that name cannot be replaced by a file, which makes the write fail whatever
        // rights the user running the test has.
        QVERIFY(QDir().mkpath(path));
        fixture.fakes.saveDialog->answer = path;
        testing::runTask(fixture.screen->exportPdf());
        // Just the translated prefix is compared, because the reason after it depends on the
        // system.
        QVERIFY2(fixture.overlays->snackBarText().startsWith(QLatin1String("PDF export failed: ")),
                 qPrintable(fixture.overlays->snackBarText()));
        // Whatever stood at the path before a failed export has to be there afterwards.
        QVERIFY(QFileInfo(path).isDir());
    }

    void noMessageOnceTheViewIsGone() {
        QTemporaryDir target;
        PdfFixture fixture;
        fixture.fakes.saveDialog->answer = target.filePath(QStringLiteral("story.pdf"));
        // Deletes the screen while the export is waiting for the dialog. From there on the export
        // may not touch the screen, so what it still needs has to be held elsewhere.
        fixture.fakes.saveDialog->onAsk = [&fixture] { delete fixture.screen.data(); };
        testing::runTask(fixture.screen->exportPdf());
        QVERIFY(fixture.screen.isNull());
        // The reader chose a path, so the file is written even though the view has gone; just the
        // message is dropped.
        QVERIFY(QFileInfo::exists(target.filePath(QStringLiteral("story.pdf"))));
        QCOMPARE(fixture.overlays->snackBarText(), QString());
    }

    void printHandsThePrivateCopyToLp() {
        PdfFixture fixture;
        // The fake still records each path and then passes it on to the real print action, which
        // runs the `lp` found on PATH.
        fixture.fakes.printAction->forwardTo = std::make_shared<platform::SystemPrintAction>();
        // Has to exist before printing starts, as its constructor changes PATH. Declared after the
        // fixture, it is destroyed first and puts PATH back.
        FakeLp lp;
        testing::runTask(fixture.screen->printArticle());
        QCOMPARE(fixture.overlays->snackBarText(), QString());
        QCOMPARE(fixture.fakes.printAction->printed.size(), 1);
        // The copy is still on disk once the print task has ended, so its folder, name and content
        // can be examined below.
        const QString printed = fixture.fakes.printAction->printed.first();
        // A folder of the reader's own under the per-user cache, closed to everyone else.
        const QFileInfo folder(QFileInfo(printed).path());
        QCOMPARE(folder.absoluteFilePath(), QDir(fixture.fakes.folders->cache()).filePath(QStringLiteral("print")));
        // 0700: the user's bits only (Qt's "User" flags are the file's mode bits for its owner).
        QCOMPARE(int(folder.permissions() & 0x0FFF), int(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser));
        QCOMPARE(QFileInfo(printed).fileName(), QStringLiteral("Markets_ up_down_.pdf"));
        QVERIFY(readAll(printed).startsWith("%PDF-"));
        // lp gets the file after "--", as one argument, blanks and all.
        QCOMPARE(lp.arguments(), (QStringList{QStringLiteral("--"), printed}));
    }

    void printFailuresShowTheError_data() {
        QTest::addColumn<int>("lp"); // 0 none on PATH, 1 lp refuses
        QTest::addColumn<QString>("snack");
        // The message is the translated prefix followed by the reason, here one worded by the
        // program itself; in the next row it is what lp printed.
        QTest::newRow("no lp installed") << 0 << "Printing failed: The print command lp is not installed";
        QTest::newRow("lp refuses the job") << 1 << "Printing failed: lp: Error - No default destination.";
    }
    void printFailuresShowTheError() {
        QFETCH(int, lp);
        QFETCH(QString, snack);
        PdfFixture fixture;
        fixture.fakes.printAction->forwardTo = std::make_shared<platform::SystemPrintAction>();
        // Optional because constructing it already changes PATH, which the row without lp must not
        // have.
        std::optional<FakeLp> fake;
        QTemporaryDir empty;
        // Read before either branch changes it.
        const QByteArray savedPath = qgetenv("PATH");
        if (lp == 0) {
            qputenv("PATH", empty.path().toUtf8());
        } else {
            // The exit code 1 marks the job as refused, and the printed text has to reappear in
            // the message.
            fake.emplace(1, "lp: Error - No default destination.");
        }
        testing::runTask(fixture.screen->printArticle());
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave the changed PATH to the tests that follow. The fake's destructor later sets the
        // same value again.
        qputenv("PATH", savedPath);
        QCOMPARE(fixture.overlays->snackBarText(), snack);
    }

    void printFolderRefusesALinkPlantedInItsPlace() {
        testing::FakeFolders folders;
        QTemporaryDir elsewhere;
        // The link leads to a real folder, so a plain check that "print" exists and is a directory
        // would accept it.
        QVERIFY(QFile::link(elsewhere.path(), QDir(folders.cache()).filePath(QStringLiteral("print"))));
        // Throwing is the refusal: no path is returned, so no private copy can be written through
        // the link.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, StoryPdfActions::printFolder(folders));
    }
};

// The screens are real widgets, so this test needs the full application object that QTEST_MAIN
// creates.
QTEST_MAIN(StoryPdfActionsTest)
#include "story_pdf_actions_test.moc"
