#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "journal/JournalListRows.h"

struct AccountRecord;
class AccountField;
class ListControl;
class ListViewControl;
class MaskedEdit;
class QLabel;

// "Scheda Contabile": the card of a postable account, its four yearly figures and its journal lines
// from a date. Selecting a line shows the lines of its entry below; choosing one of those opens the
// card of its account; activating a line shows its document's image. It reads and never writes.
//
// Two windows share it: "visched", whose account is typed or picked by name, and "visched1",
// opened by other windows on the account they name in CurrentAccountCode, read once as it opens.
class visched : public ProgramWindow {
    Q_OBJECT
public:
    enum class Account { ByName, Preset };
    explicit visched(Account account);
    // The list lets go of the rows before they go.
    ~visched() override;

    // The from-date left, the rule having accepted it: the card's lines.
    void FillCard();
    // A line of the card selected: the lines of its entry.
    void ShowEntryLines();
    // A line of the entry chosen: the card of its account in "visched1".
    void OpenEntryLineCard();
    // A line of the card activated: its document's image.
    void ShowRowImage();

    const QString& accountCode() const { return m_code; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void forgetAccount();
    void showAccountNamed();
    QString fromDateMeant() const;
    void showFigures(const AccountRecord& account);
    void clearCard();

    Account m_kind;
    AccountField* text2 = nullptr;  // the account's name, "visched" only
    QLabel* Label2 = nullptr;       // "visched1": the account's name
    MaskedEdit* text1;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    ListViewControl* XPLV1;
    ListControl* List1;
    QString m_code;  // the card's account; empty while there is none
    JournalListRows m_rows;
};
