#pragma once

#include "core/dialogs/SystemDialogs.h"

#include <deque>
#include <vector>

// Answers every system dialog from a queue of texts and records what each dialog was asked, so that
// no test waits on a modal dialog. An empty text, or an empty queue, cancels the dialog. A file or
// folder answer is the path (the file dialog reports the filter whose patterns match it, else the one
// it was asked to show); a colour answer is a colour number; a font answer is "name;size;flags" with
// any of the letters b, i, u, s (bold, italic, underline, strikeout) as flags, and may add ";colour"
// (a colour number; without it the colour stays the one the dialog was given). The printer dialog,
// which is the printer port's, may take its answer from here too: any text confirms it.
class ScriptedSystemDialogs : public SystemDialogs {
public:
    ScriptedSystemDialogs() { SetSystemDialogs(this); }
    ~ScriptedSystemDialogs() override { SetSystemDialogs(nullptr); }

    void queueAnswer(const QString& text) { answers.push_back(text); }

    std::optional<FileDialogAnswer> chooseFile(const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override;
    std::optional<int> chooseColour(int initial, int flags) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
    bool answerPrinterDialog() { return !nextAnswer().isEmpty(); }

    std::deque<QString> answers;
    std::vector<FileDialogRequest> files;
    std::vector<QString> folderTitles;
    int colourDialogs = 0;
    int fontDialogs = 0;

private:
    QString nextAnswer();
};
