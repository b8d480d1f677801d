#pragma once

#include "ui/screen_services.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QVBoxLayout;

namespace quorvane::ui {

class ChoiceChip;
class Icon;
class LineLabel;
class SoftIconButton;
class TestButton;
class TextView;
class TintedPanel;
class TrackSlider;
class VoiceTile;

// The read-aloud settings: whether the speech service is ready, the voice and dialect for the interface
// language, the reading speed, and a test synthesis of a short phrase. Every choice goes straight to the
// state (which stores it and reconfigures reading); the sheet keeps only its test's state, which goes
// with it when it closes. The test's audio is neither played nor cached: the test only reports its size.
class ReadAloudSettingsSheet : public QWidget {
    Q_OBJECT
public:
    // The product's name for its voices, after the "managed by the administrator" line.
    static inline const QString voicesName = QStringLiteral("Quorvane Voice");

    explicit ReadAloudSettingsSheet(ScreenServices services, QWidget *parent = nullptr);

    // The phrase the test speaks for an interface language code.
    static QString testPhrase(const QString &languageCode);

    QString statusText() const;
    bool statusReady() const { return _statusReady; }
    bool fallbackNoteShown() const;
    const QList<VoiceTile *> &voiceTiles() const { return _voiceTiles; }
    QString noVoicesText() const; // empty while voices are listed
    bool dialectsShown() const;
    const QList<ChoiceChip *> &dialectChips() const { return _dialectChips; }
    TrackSlider *speedSlider() const { return _slider; }
    QString speedText() const;
    bool testing() const { return _testing; }
    const std::optional<QString> &testResult() const { return _testResult; }
    bool testFailed() const { return _testFailed; }
    TestButton *testButton() const { return _test; }

    // Runs one test synthesis (what the test button does).
    QCoro::Task<> test();

private:
    void refresh();
    void rebuildVoices();
    void rebuildDialects();
    void showTestState();

    ScreenServices _services;
    bool _testing = false;
    std::optional<QString> _testResult;
    bool _testFailed = false;
    bool _statusReady = false;
    QString _voicesShown;   // what the voice tiles were built from
    QString _dialectsShown; // what the dialect chips were built from

    SoftIconButton *_refresh;
    QWidget *_refreshSpinner;
    TintedPanel *_status;
    Icon *_statusIcon;
    TextView *_statusText;
    QWidget *_fallbackNote;
    QVBoxLayout *_voices;
    QList<VoiceTile *> _voiceTiles;
    TextView *_noVoices = nullptr;
    QWidget *_dialectSection;
    QWidget *_dialectChipRow;
    QList<ChoiceChip *> _dialectChips;
    LineLabel *_slowLabel;
    LineLabel *_fastLabel;
    TrackSlider *_slider;
    LineLabel *_speed;
    TintedPanel *_result;
    Icon *_resultIcon;
    TextView *_resultText;
    TestButton *_test;
};

// Opens the read-aloud settings over the window of `from`; returns when the sheet closes.
QCoro::Task<> showReadAloudSettings(ScreenServices services, QPointer<QWidget> from);

} // namespace quorvane::ui
