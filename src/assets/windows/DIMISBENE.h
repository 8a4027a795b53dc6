#pragma once

#include "core/windows/frame/ProgramWindow.h"

class AssetDescriptionField;
class EditField;
class MaskedEdit;
class QPushButton;

// "Dismissione bene ammortizzabile": records that an asset left the business, with the date and a
// note; the fields empty for the next one. A disposal cannot be undone here.
class DIMISBENE : public ProgramWindow {
    Q_OBJECT
public:
    DIMISBENE();

    void Dispose();

private:
    AssetDescriptionField* text17;
    MaskedEdit* text4;
    EditField* text10;
    QPushButton* command1;
    QPushButton* Command2;
};
