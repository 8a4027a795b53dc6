#pragma once

#include "core/messages/Refusal.h"
#include "core/windows/frame/ProgramWindow.h"
#include "parties/PartyData.h"

#include <optional>

class EditField;
class ListControl;
class MaskedEdit;
class NumericEdit;
class PartyNotes;
class QLabel;
class QPushButton;
class QTabWidget;

// The form of a customer's or supplier's data that the registration and change windows share: the
// tabs "Anagrafica" and "Note" (and "Dati per rit. d'acconto" for a supplier) and the buttons
// "&Registra" and "&Annulla". `top` (twips) leaves room above the tabs for a window's own field.
class PartyForm : public ProgramWindow {
    Q_OBJECT
public:
    PartyForm(PartyKind kind, double top);

protected:
    PartyData typedData() const;
    void showData(const PartyData& data);
    // Empties every field and the notes; the payment terms lose their selection (`keepTerm` false).
    void clearFields(bool keepTerm);
    // Selects the payment term of that description (the last of equal lines); none when no line has it.
    void selectPaymentTerm(const QString& description);
    // The first tab in front and the focus in the name field; the birth date's tab for its field.
    void focusName();
    void focusBirthDate();
    void finishDesign(const QString& title);

    PartyKind m_kind;
    double m_top;
    QTabWidget* TabPro1;
    EditField* text1;
    EditField* text2;
    EditField* text3;
    EditField* text5;
    EditField* text6;
    EditField* text4;
    EditField* TEXT7;
    EditField* text9;
    EditField* text13;
    EditField* text14;
    EditField* text20;
    EditField* text30;
    ListControl* List1;
    NumericEdit* saldoiniz;
    PartyNotes* Picture1;
    MaskedEdit* text201 = nullptr;
    EditField* text202 = nullptr;
    EditField* text203 = nullptr;
    QPushButton* command1;
    QPushButton* command2;

private:
    void buildRegistryTab(QWidget* page);
    void buildBirthTab(QWidget* page);
    void fillPaymentTerms();
    bool untouchedBirthDate() const;
    std::optional<Refusal> birthDateRefusal() const;
};
