#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "journal/AutoEntrySchemes.h"

#include <array>

class AccountField;
class EditField;
class OptionButton;
class QFrame;
class QPushButton;

// "Registrazione schema causale automatizzata": the company's causal schemes, each a code, a
// description and 14 rows of account, additional description and side. Leaving the code shows
// the scheme stored under it (a code not found leaves the rows, to be saved as a copy);
// "&Registra" stores what is shown, "&Elimina" deletes the scheme shown.
class regxx : public ProgramWindow {
    Q_OBJECT
public:
    static constexpr int Rows = AutoEntryScheme::Rows;

    regxx();

    // The clicks on "&Registra" and "&Elimina".
    void SaveScheme();
    void DeleteScheme();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildRows();
    void lookUpScheme();
    AutoEntryScheme shownScheme() const;
    void showScheme(const AutoEntryScheme& scheme);
    // After a save or a delete: the texts emptied, the sides kept, the focus in the code.
    void emptyTexts();

    EditField* text1;
    EditField* text2;
    std::array<AccountField*, Rows> conto{};
    std::array<EditField*, Rows> agg{};
    std::array<QFrame*, Rows> Frame1{};
    std::array<OptionButton*, Rows> Option1{};
    std::array<OptionButton*, Rows> Option2{};
    QPushButton* command1;
    QPushButton* command2;
    QPushButton* command3;
    QPushButton* command4;
};
