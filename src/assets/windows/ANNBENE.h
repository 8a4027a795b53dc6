#pragma once

#include "core/windows/frame/ProgramWindow.h"

class AssetDescriptionField;
class QPushButton;

// "Annullamento bene ammortizzabile": deletes an asset for good, with its plan, and logs it; the
// field empties for the next one. Opened only while no other window is.
class ANNBENE : public ProgramDialog {
    Q_OBJECT
public:
    ANNBENE();

    void Delete();

private:
    AssetDescriptionField* text17;
    QPushButton* command1;
    QPushButton* command2;
};
