#pragma once

#include "books/OpenItems.h"
#include "core/windows/frame/ProgramWindow.h"

class AccountField;
class LongListControl;
class OptionButton;
class QLabel;

// "Estratto Conto": a customer's or supplier's balance and its journal lines grouped by open item,
// only the open items or every item. Choosing a line shows its document's image. It reads and
// never writes.
class vec : public ProgramWindow {
    Q_OBJECT
public:
    vec();
    ~vec() override;

    // The name field left, or a view chosen: the statement of the account named.
    void ShowStatement();
    // A line chosen: its document's image.
    void ShowLineImage();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AccountField* text1;
    QLabel* Label5;
    OptionButton* Option1;
    OptionButton* Option2;
    QLabel* Label1;
    LongListControl* List1;
    JournalListRows m_rows;
};
