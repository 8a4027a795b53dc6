#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "journal/EntryDraft.h"

#include <optional>

class GenericEntryForm;
class QPushButton;

// "Revisione movimento generico": the generic entry named by SelectedEntryNumber, shown to be
// corrected. Opening it only reads the entry: "&Registra" replaces it by the corrected one (with
// no row to register it refuses), "&Elimina" removes it, and any other way out leaves it as it was.
class MCMG2 : public ProgramDialog {
    Q_OBJECT
public:
    MCMG2();

    // The click on "&Registra".
    void PostRevisedEntry();
    // The click on "&Elimina".
    void RemoveEntry();

private:
    GenericEntryForm* m_form;
    std::optional<LoadedEntry> m_loaded;
    QPushButton* command1;
    QPushButton* command2;
};
