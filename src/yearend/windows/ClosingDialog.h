#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "yearend/ClosingEntries.h"

class AccountField;
class EditField;
class MaskedEdit;
class QLabel;
class QPushButton;

// The window of the closing entries ("CHE", "CHP") and of the opening entry ("BAP"): a
// registration date, a document number and the transit sub-account; "OK" posts the entry and the
// window closes.
class ClosingDialog : public ProgramDialog {
    Q_OBJECT
public:
    explicit ClosingDialog(ClosingKind kind);

    // The click on "OK".
    void Confirm();

private:
    // The registration date as the field means it: an untouched field is today's, but for the
    // opening entry.
    QString registrationDate() const;

    ClosingKind m_kind;
    QLabel* label1;
    MaskedEdit* text1;
    QLabel* Label2;
    AccountField* text2;
    QLabel* Label3;
    EditField* text3;
    QPushButton* command1;
    QPushButton* Command2;
};
