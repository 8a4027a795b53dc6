#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "office/notes/NotesSettings.h"
#include "office/windows/TextsNotStored.h"

#include <QString>
#include <optional>

class NotesTabControl;
class QTextEdit;
struct NotebookPage;

// The notes: "NOTES", a notebook of 5 sections of 10 pages shown two facing pages at a time
// ("RichTextBox1" left, "RichTextBox2" right), or "NOTES2", 8 cards of one text each
// ("RichTextBox1"). Every change of a page's text is stored at once. The window has no frame: it is
// moved by dragging its tabs.
class NotesWindow : public ProgramWindow {
    Q_OBJECT
public:
    explicit NotesWindow(NotesLayoutKind layout);

    // Gives the tabs the captions and colours of the settings' read buffer.
    void applyTabSettings();
    // The box a context-menu target names (1 left page, 2 right page, 3 card), or nullptr.
    QTextEdit* targetBox(int target) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTextEdit* makeBox(const char* name, std::int16_t target);
    void showSpread(int section, int page);
    void showCard(int card);
    void load(QTextEdit* box, const std::optional<QString>& key);
    void store(QTextEdit* box);
    void moveBy(const QPoint& distance);

    NotesLayoutKind m_layout;
    NotesTabControl* vaTabPro1;
    QTextEdit* RichTextBox1;
    QTextEdit* RichTextBox2 = nullptr;
    std::optional<QString> m_leftKey;   // the page each box shows, when it shows one
    std::optional<QString> m_rightKey;
    bool m_loading = false;
    bool m_closed = false;
    // The pages the archive refused to store, with the text typed there, shown again when they
    // come back into view: the user, told at the first refusal, copies the text before closing.
    TextsNotStored m_notStored;
};
