#pragma once

#include "core/windows/frame/ProgramWindow.h"

class EditField;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

// "Ripristino archivi": puts back the files of a backup into the data directory or into another
// folder, then closes.
class BACK2 : public ProgramWindow {
    Q_OBJECT
public:
    BACK2();

private:
    void browseBackup();
    void browseFolder();
    void placeChosen();
    void startRestore();

    EditField* text1;
    QPushButton* Command1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    EditField* text2;
    QPushButton* Command4;
    QCheckBox* Check1;
    QLabel* Label2;
    QProgressBar* ProgressBar1;
    QPushButton* command2;
    QPushButton* Command3;
};
