/*
 * Lists the lines of one account and changes the references of the selected ones. Leaving the
 * account field with an accepted name runs ListTheLines, which fills m_rows and adds one list item
 * for each row, so that a position in the list is also the position in m_rows. Both commands turn
 * the selection into keys through that shared position, pass the keys to the journal functions and
 * list the lines again. The list and m_rows must therefore be emptied and filled together.
 */
#include "journal/windows/VARRIFP.h"

#include "accounts/AccountLookup.h"
#include "accounts/windows/AccountField.h"
#include "core/ScreenPointer.h"
#include "core/archives/ProgramArchives.h"
#include "core/fonts/DesignFont.h"
#include "core/messages/ShowMessage.h"
#include "core/text/ListText.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/lists/ListControl.h"
#include "journal/JournalListLayouts.h"
#include "journal/OpenItemReferences.h"
#include "shell/windows/ShellServices.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The blanks place each title over its column, which works only in the fixed-pitch font given
// below to both the label and the list.
const QString Heading =
    QStringLiteral(" N.doc. Data doc.   Descrizione movimento                        Dare         Avere");

} // namespace

VARRIFP::VARRIFP()
{
    MakeControlAt<QLabel>(this, "Label1", {120, 165, 1500, 255}, QStringLiteral("Cliente/Fornitore"));
    text1 = MakeControlAt<AccountField>(
        this, "text1", {1680, 120, 3735, 285},
        AccountFieldSetup{.searchPicker = QStringLiteral("ricerca7"),
                          .frequentAccounts = true,
                          .completion = TypeAhead::CustomersAndSuppliers,
                          .refusedTypes = {},
                          .leaving = [this] { ListTheLines(); },
                          .afterPick = {},
                          .escape = {},
                          .enterOrTab = {},
                          .rule = [this] { return nameRefusal(); }});
    text1->setContextMenuPolicy(Qt::NoContextMenu);
    auto* Label2 = MakeControlAt<QLabel>(this, "Label2", {120, 600, 8400, 255}, Heading);
    List1 = MakeControlAt<ListControl>(this, "List1", {120, 870, 8400, 4800});
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    for (QWidget* fixedPitch : std::initializer_list<QWidget*>{Label2, List1})
        fixedPitch->setFont(DesignFont(QStringLiteral("Courier New"), 8));
    command1 = MakeControlAt<QPushButton>(this, "command1", {1440, 5820, 1455, 375}, QStringLiteral("&Raggruppa"));
    Command3 = MakeControlAt<QPushButton>(this, "Command3", {3600, 5820, 1455, 375}, QStringLiteral("&Elimina"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {5760, 5820, 1455, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &VARRIFP::GroupSelectedLines);
    connect(Command3, &QPushButton::clicked, this, &VARRIFP::ClearSelectedReferences);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    // Going back to the account field empties the list and m_rows at once, so neither command can
    // act on the lines of the former account while another name is being typed.
    onEnter(text1, [this] {
        List1->ListClear();
        m_rows.clear();
    });
    DecimalKeyAsComma(this);

    applyDesign({.title = QStringLiteral("Variazione riferimento partita"),
                 .place = WindowPlace::MainArea,
                 .size = TwipsRect{0, 0, 8640, 6360},
                 .fixedSize = true,
                 .fontFamily = QStringLiteral("MS Sans Serif"),
                 .fontPoints = 8.25});
    text1->setFocus();
}

// The code of the customer, supplier or agent the field names; none for any other text.
std::optional<QString> VARRIFP::accountNamed() const
{
    QString code;
    AccountRecord account;
    // The name must be found and must also have one of the three levels below. An account found
    // with any other level counts as not named, just like a text that isn't found.
    if (FindAccountByName(text1->text(), code, account) != ArchiveStatus::Ok)
        return std::nullopt;
    const QString& level = account.Level;
    if (level != QLatin1String("c") && level != QLatin1String("f") && level != QLatin1String("ag"))
        return std::nullopt;
    return code;
}

// Any other name is refused with the beep alone.
std::optional<Refusal> VARRIFP::nameRefusal() const
{
    // An empty field passes, so it can be left without an account; ListTheLines then leaves the
    // list empty.
    if (text1->text().isEmpty() || accountNamed())
        return std::nullopt;
    return Refusal{};
}

void VARRIFP::ListTheLines()
{
    List1->ListClear();
    m_rows.clear();
    ClearStatusHint();
    // An empty text is settled here without a search of the accounts.
    const std::optional<QString> code = text1->text().isEmpty() ? std::nullopt : accountNamed();
    if (!code)
        return;
    ShowHourglassPointer();
    List1->ListBeginUpdate();
    // Separator rows are kept in m_rows and get a list item too; leaving them out of either one
    // would shift the positions that selectedKeys relies on.
    m_rows = ListOpenItemLines(*code);
    for (const JournalListRow& row : m_rows)
        List1->ListAddItem(DoubledAmpersands(OpenItemRowText(row)));
    List1->ListEndUpdate();
    ShowArrowPointer();
}

std::vector<QString> VARRIFP::selectedKeys() const
{
    std::vector<QString> keys;
    // Position i stands for the same row in the list and in m_rows. With a line at 0, a separator
    // at 1 and a line at 2, all selected, the result is the keys of 0 and 2. The second bound
    // keeps the index inside m_rows.
    for (int i = 0; i < List1->ListCount() && i < int(m_rows.size()); ++i) {
        if (List1->item(i)->isSelected() && !m_rows[std::size_t(i)].separator)
            keys.push_back(m_rows[std::size_t(i)].key);
    }
    return keys;
}

void VARRIFP::GroupSelectedLines()
{
    // Without a current row, as just after the list was emptied, the command does nothing.
    if (List1->currentRow() < 0)
        return;
    GroupOpenItemLines(selectedKeys());
    // The rows are grouped by the references just changed, so they are read again; this also drops
    // the old selection.
    ListTheLines();
}

void VARRIFP::ClearSelectedReferences()
{
    if (List1->currentRow() < 0)
        return;
    // Any answer but Yes leaves the references and the selection as they are.
    if (ShowMessage(QStringLiteral("Eliminare le partite selezionate  ?"), MessageStyle::QuestionNo, QString()) != MessageResult::Yes)
        return;
    ClearOpenItemReferences(selectedKeys());
    ListTheLines();
}
