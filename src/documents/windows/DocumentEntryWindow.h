#pragma once

#include "core/windows/frame/ProgramWindow.h"

class DocumentEntryForm;
class QPushButton;
struct DocumentWindowDesign;

// A window that registers one document after another, as its design says: a child window of
// the main window that stays open, keeping the registration date, the register and the
// description for the next document of the batch.
class DocumentEntryWindow : public ProgramWindow {
    Q_OBJECT
public:
    explicit DocumentEntryWindow(const DocumentWindowDesign& design);

    // The click on "&Registra".
    void PostDocumentTyped();

protected:
    DocumentEntryForm* m_form;
    QPushButton* command1;
    QPushButton* command2;
    QPushButton* command3;
    QPushButton* command4;

private:
    const DocumentWindowDesign& m_design;
};
