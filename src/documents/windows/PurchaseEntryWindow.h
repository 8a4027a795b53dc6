#pragma once

#include "core/windows/frame/ProgramWindow.h"

class PurchaseEntryForm;
class QPushButton;
struct PurchaseWindowDesign;

// A window that registers one purchase document after another, as its design says: a child window
// of the main window that stays open, keeping the registration date, the register and the
// description for the next document; while it is open the other purchase window cannot be opened.
class PurchaseEntryWindow : public ProgramWindow {
    Q_OBJECT
public:
    explicit PurchaseEntryWindow(const PurchaseWindowDesign& design);

    // The click on "&Registra".
    void PostDocumentTyped();

protected:
    void closeEvent(QCloseEvent* event) override;

    PurchaseEntryForm* m_form;
    QPushButton* command1;
    QPushButton* command2;
    QPushButton* command3;
    QPushButton* command4;

private:
    const PurchaseWindowDesign& m_design;
};
