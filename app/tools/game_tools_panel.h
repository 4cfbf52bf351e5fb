#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>

class HomePageState;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;

// The game tools panel: a card at the right of the running game (never over the title bar) with
// pause / resume, restart, full screen, screenshot, zoom, mute, the on-screen keys and the game's
// note. It reads the controller's fields on `changed()` and acts through the tools operations; the
// game keeps running under it.
class GameToolsPanel : public QFrame {
    Q_OBJECT
public:
    explicit GameToolsPanel(HomePageState* state, QWidget* parent = nullptr);
    ~GameToolsPanel() override;

    // Re-reads what it shows.
    void refresh();
    // Writes the note being typed now (the editor otherwise waits for typing to pause).
    void commitNote();
    QPlainTextEdit* noteEditor() const { return m_note; }

    static constexpr int kNoteDelayMs = 600;

protected:
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* addButton(const QString& objectName);
    void loadNote();

    QPointer<HomePageState> m_state;
    QLabel* m_title = nullptr;
    QToolButton* m_close = nullptr;
    QPushButton* m_pause = nullptr;
    QPushButton* m_restart = nullptr;
    QPushButton* m_fullScreen = nullptr;
    QPushButton* m_screenshot = nullptr;
    QLabel* m_zoomCaption = nullptr;
    QToolButton* m_zoomOut = nullptr;
    QLabel* m_zoomValue = nullptr;
    QToolButton* m_zoomIn = nullptr;
    QPushButton* m_zoomReset = nullptr;
    QLabel* m_soundCaption = nullptr;
    QSlider* m_volume = nullptr;
    QCheckBox* m_mute = nullptr;
    QLabel* m_keysCaption = nullptr;
    QCheckBox* m_keys = nullptr;
    QPushButton* m_editKeys = nullptr;
    // The controller's keys of the game (input/'s editor).
    QPushButton* m_padKeys = nullptr;
    QLabel* m_noteCaption = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QTimer* m_noteTimer = nullptr;
    // The game the editor's text belongs to.
    QString m_noteGameId;
    bool m_loadingNote = false;
    // Typed and not written yet.
    bool m_notePending = false;
    // The notes' change the editor's text stands for.
    quint64 m_noteRevision = 0;
};
