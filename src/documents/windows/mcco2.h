#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "documents/DocumentPosting.h"

#include <optional>

class QPushButton;
class TakingsEntryForm;

// "Revisione corrispettivo": the takings whose entry the journal review names in
// SelectedEntryNumber. Opening it only reads them: "&Registra" replaces them by the corrected
// ones, "&Elimina" removes them, and any other way out leaves them as they were.
class mcco2 : public ProgramDialog {
    Q_OBJECT
public:
    mcco2();

    // The click on "&Registra".
    void PostRevisedTakings();
    // The click on "&Elimina".
    void RemoveTakingsShown();

private:
    TakingsEntryForm* m_form;
    QPushButton* command1;
    QPushButton* command4;
    std::optional<LoadedDocument> m_loaded;
};
