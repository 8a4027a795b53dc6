/*
 * Shows the statement of a customer or supplier on screen. Leaving the name field or clicking a
 * view runs ShowStatement, which looks up the account, shows its balance and fills m_rows with the
 * rows of the chosen view. The list draws its text from m_rows through a function, so the list is
 * emptied before the rows are changed or destroyed. Choosing a line uses the same index to find
 * the journal key whose image is shown.
 */
#include "books/windows/vec.h"

#include "accounts/AccountLookup.h"
#include "accounts/windows/AccountField.h"
#include "books/AccountCard.h"
#include "books/windows/JournalLineImage.h"
#include "core/ScreenPointer.h"
#include "core/SearchTexts.h"
#include "core/archives/ProgramArchives.h"
#include "core/fonts/DesignFont.h"
#include "core/money/NumberFormat.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/lists/ItemTextRoom.h"
#include "core/windows/lists/LongListControl.h"
#include "core/windows/focus/CloseOnEscape.h"
#include "shell/windows/ShellServices.h"

#include <QButtonGroup>
#include <QLabel>

#include <algorithm>

vec::vec()
{
    // The flag is shared between windows, so a picker used elsewhere earlier must not make this
    // window keep its name on entry.
    SearchPickerUsed = 0;
    MakeControlAt<QLabel>(this, "Label2", {120, 180, 1500, 255}, QStringLiteral("Cliente/Fornitore"));
    text1 = MakeControlAt<AccountField>(this, "text1", {1680, 150, 4200, 285},
                                        AccountFieldSetup{.searchPicker = QStringLiteral("ricerca7"),
                                                          .frequentAccounts = true,
                                                          .completion = TypeAhead::CustomersAndSuppliers,
                                                          .refusedTypes = {QStringLiteral("m"), QStringLiteral("cc"), QStringLiteral("s")},
                                                          .leaving = [this] { ShowStatement(); },
                                                          .afterPick = {},
                                                          .escape = [this] { close(); },
                                                          .enterOrTab = {}});
    MakeControlAt<QLabel>(this, "Label4", {6120, 180, 600, 255}, QStringLiteral("Saldo:"));
    Label5 = MakeControlAt<QLabel>(this, "Label5", {6720, 180, 1800, 255});
    Label5->setFont(DesignFont(QStringLiteral("Courier New"), 9));
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Option1 = MakeControlAt<OptionButton>(this, "Option1", {120, 600, 1800, 255}, QStringLiteral("Partite aperte"));
    Option2 = MakeControlAt<OptionButton>(this, "Option2", {2040, 600, 1800, 255}, QStringLiteral("Storico"));
    auto* views = new QButtonGroup(this);
    views->addButton(Option1);
    views->addButton(Option2);
    Option1->setChecked(true);
    // Connected to the user's clicks, so ticking Option1 in the code above does not ask for a
    // statement before an account is named.
    connect(views, &QButtonGroup::buttonClicked, this, &vec::ShowStatement);
    Label1 = MakeControlAt<QLabel>(this, "Label1", {120, 1020, 9600, 255},
                                   QStringLiteral(" N.doc. Data doc.   Descrizione movimento                        Dare         Avere"));
    Label1->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    List1 = MakeControlAt<LongListControl>(this, "List1", {120, 1290, 11550, 5400});
    List1->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    connect(List1, &LongListControl::ListChoose, this, &vec::ShowLineImage);

    onEnter(text1, [this] {
        // After a picker has been used the name stays, for this window and the others alike.
        if (SearchPickerUsed == 0) {
            text1->clear();
            Label5->clear();
        }
        // The list goes first, because its line function indexes m_rows; with the rows gone first,
        // a repaint could read past their end.
        List1->ListClear();
        m_rows.clear();
    });
    CloseOnEscape(this);
    DecimalKeyAsComma(this);

    applyDesign({.title = QStringLiteral("Estratto Conto"),
                 .place = WindowPlace::MainArea,
                 .size = TwipsRect{0, 0, 11790, 6840},
                 .fixedSize = true,
                 .fontFamily = QStringLiteral("MS Sans Serif"),
                 .fontPoints = 8.25});
    // The list shows its lines of 100 characters whole, the column heading as wide as it.
    const int grow = std::max(0, ListWidthForText(List1, QString(100, u'0')) - List1->width());
    List1->resize(List1->width() + grow, List1->height());
    // Taken from the list after its resize, so the heading gets the new width.
    Label1->resize(List1->width(), Label1->height());
    // The window has a fixed size and must grow by the same amount, or the wider list would be cut
    // off at its edge.
    widenBy(grow);
    text1->setFocus();
}

vec::~vec()
{
    // Members are destroyed before QWidget deletes the child controls, so without this the list
    // would outlive the rows that its function reads.
    List1->ListClear();
}

void vec::closeEvent(QCloseEvent* event)
{
    ClearStatusHint();
    ProgramWindow::closeEvent(event);
}

void vec::ShowStatement()
{
    ClearStatusHint();
    // A view chosen while the name refuses: the move out of the field has told it.
    if (text1->text().trimmed().isEmpty() || text1->nameRefusal())
        return;
    QString code;
    // The name has just passed the field's own check. This call supplies the code for the journal
    // and brings the account's record into AccountArchive.Read, from which the next line takes the
    // balance.
    FindAccountByName(text1->text(), code);
    Label5->setText(CardFigures(AccountArchive.Read).balance);
    List1->ListClear();
    ShowHourglassPointer();
    m_rows = StatementRows(ReadOpenItems(code), Option2->isChecked() ? StatementView::History : StatementView::OpenItems);
    // The list receives a count and a function instead of texts, so m_rows must not change while
    // these lines are shown.
    List1->setLines(int(m_rows.size()), [this](int row) { return StatementListLine(m_rows[std::size_t(row)]); });
    ShowArrowPointer();
}

void vec::ShowLineImage()
{
    const int row = List1->ListSelectedIndex();
    // A separator is a blank line between items and has no document. The test for a negative row
    // comes before the cast, which would turn -1 into a huge index.
    if (row >= 0 && std::size_t(row) < m_rows.size() && !m_rows[std::size_t(row)].separator)
        ShowJournalLineImage(m_rows[std::size_t(row)].key);
}
