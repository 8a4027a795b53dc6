#pragma once

#include "core/windows/frame/ProgramWindow.h"

class DirectoryList;
class DriveList;
class QPushButton;

// "Selezione directory": the folder chooser of the folder fields (images folder, restore). It opens
// at the images folder of the settings; "OK" answers the current folder in PickedDirectoryPath,
// "&Annulla" answers an empty text, and closing it otherwise leaves the previous answer.
class SCANN2 : public ProgramWindow {
    Q_OBJECT
public:
    SCANN2();

private:
    void driveChosen();

    DriveList* Drive1;
    DirectoryList* Dir1;
    QPushButton* command1;
    QPushButton* Command2;
};
