#pragma once

#include "core/messages/Refusal.h"
#include "core/windows/frame/ProgramWindow.h"
#include "journal/JournalListRows.h"

#include <QString>

#include <optional>

class AccountField;
class ListControl;
class QPushButton;

// "Variazione riferimento partita": the lines of a customer, supplier or agent grouped by open
// item; the selected lines are put into one open item ("&Raggruppa") or taken out of every open
// item ("&Elimina"). Only the lines' references change.
class VARRIFP : public ProgramWindow {
    Q_OBJECT
public:
    VARRIFP();

    // Leaving the account field, and after both commands: the account's lines by open item.
    void ListTheLines();
    // The click on "&Raggruppa".
    void GroupSelectedLines();
    // The click on "&Elimina".
    void ClearSelectedReferences();

private:
    std::optional<QString> accountNamed() const;
    std::optional<Refusal> nameRefusal() const;
    // The keys of the selected line rows, in list order.
    std::vector<QString> selectedKeys() const;

    AccountField* text1;
    ListControl* List1;
    QPushButton* command1;
    QPushButton* Command3;
    QPushButton* Command2;
    JournalListRows m_rows;
};
