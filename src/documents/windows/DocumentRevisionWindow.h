#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "documents/DocumentPosting.h"

#include <optional>

class DocumentEntryForm;
class QCheckBox;
class QPushButton;
struct DocumentWindowDesign;

// The revision of the document whose entry the journal review names in SelectedEntryNumber, as
// its design says. Opening it only reads the document: "&Registra" replaces it by the corrected
// one, "&Elimina" removes it, and any other way out leaves it as it was. `Check1` says whether the
// corrected document writes its due dates again from the terms. When a collection settled part of
// them it starts unticked: the settled ones stay and what is still owed stays due as the open ones
// stood (ReviseDueDates).
class DocumentRevisionWindow : public ProgramDialog {
    Q_OBJECT
public:
    explicit DocumentRevisionWindow(const DocumentWindowDesign& design);

    // The click on "&Registra".
    void PostRevisedDocument();
    // The click on "&Elimina".
    void RemoveDocumentShown();

protected:
    DocumentEntryForm* m_form;
    QCheckBox* Check1;
    QPushButton* command1;
    QPushButton* command4;

private:
    const DocumentWindowDesign& m_design;
    std::optional<LoadedDocument> m_loaded;
};
