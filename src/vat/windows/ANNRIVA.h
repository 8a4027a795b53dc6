#pragma once

#include "core/windows/frame/ProgramWindow.h"

class EditField;
class MaskedEdit;
class NumericEdit;
class QLabel;
class QPushButton;
class QRadioButton;

// "Annullamento registrazione nel registro iva": deletes the register lines of one document, and
// the deferred-VAT record of a sales invoice with them, after a question with their count; nothing
// else of the document is touched. The window closes after the deletion.
class ANNRIVA : public ProgramWindow {
    Q_OBJECT
public:
    ANNRIVA();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void chooseRegister();
    void cancel();

    bool m_warned = false;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    EditField* text1;
    QLabel* Label2;
    NumericEdit* text2;
    QLabel* Label3;
    MaskedEdit* text3;
    QPushButton* command1;
    QPushButton* command2;
};

// "Annullamento registrazione solo dell'iva ad esigibilità differita": deletes the deferred-VAT
// record of one sales invoice, after a question; the register lines stay.
class ANNRIVA2 : public ProgramWindow {
    Q_OBJECT
public:
    ANNRIVA2();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cancel();

    bool m_warned = false;
    EditField* text1;
    NumericEdit* text2;
    MaskedEdit* text3;
    QPushButton* command1;
    QPushButton* command2;
};
