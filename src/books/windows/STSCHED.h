#pragma once

#include "core/windows/frame/ProgramWindow.h"

class AccountField;
class CheckBox;
class MaskedEdit;
class OptionButton;
class QPushButton;

// "Stampa scheda contabile": prints the card of one account, or of every sottoconto, customer or
// supplier (with the two filters of the stored figures), for a range of registration dates, into
// the preview or straight to the printer. It stays open for another print.
class STSCHED : public ProgramWindow {
    Q_OBJECT
public:
    STSCHED();

    // The click on "OK".
    void PrintCards();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void chooseAccounts();
    QString fromDateMeant() const;
    QString toDateMeant() const;

    AccountField* text1;
    MaskedEdit* text2;
    MaskedEdit* text3;
    OptionButton* Option1;
    OptionButton* Option2;
    OptionButton* Option3;
    OptionButton* Option4;
    CheckBox* Check1;
    CheckBox* check3;
    CheckBox* Check2;
    QPushButton* command1;
    QPushButton* Command2;
};
