#pragma once

#include "core/windows/frame/ProgramWindow.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The about window, "Zelpa 6 Contabilità Vestoria": the version, the help, mail to the maker's
// support or development, and how the program is updated. Shown modally, centred on the screen.
class ABOUT : public ProgramDialog {
    Q_OBJECT
public:
    ABOUT();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A picture beside its captions; a click on any of them runs the picture's action.
    QLabel* addPictureRow(const char* name, const char* icon, double top, std::initializer_list<QLabel*> captions);
    void run(QObject* clicked);

    QLabel* Label2;
    QLabel* Label1;
    QLabel* Image1;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Image2;
    QLabel* Label3;
    QLabel* Image4;
    QLabel* Label4;
    QLabel* Image3;
    QLabel* Label5;
    QPlainTextEdit* Text1;
    QPushButton* command1;
};

// The help beside the program in the desktop's viewer; a help that is missing or can't be opened
// is reported with its path.
void OpenProgramHelp();
