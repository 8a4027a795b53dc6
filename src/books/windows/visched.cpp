/*
 * Shows an account's card: its four figures, its journal rows from a date on and, below them, the
 * lines of the entry selected. The same class serves a window where the name is typed and one that
 * takes the account from CurrentAccountCode while it is built. Either way m_code holds the
 * account, and an empty m_code means there is none. Leaving the date field runs FillCard, which
 * reads m_rows; the grid, the entry lines and the image all work from those rows by index. A line
 * chosen in the typed window opens the preset one for that line's account.
 */
#include "books/windows/visched.h"

#include "accounts/AccountLookup.h"
#include "accounts/windows/AccountField.h"
#include "books/AccountCard.h"
#include "books/windows/JournalLineImage.h"
#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/SearchTexts.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/dates/DateValidation.h"
#include "core/fonts/DesignFont.h"
#include "core/isam/ArchiveCall.h"
#include "core/messages/ShowMessage.h"
#include "core/text/ListText.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/look/DialogLook.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/lists/ListViewControl.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/YearDateField.h"
#include "core/windows/focus/CloseOnEscape.h"
#include "core/windows/focus/LeaveField.h"
#include "journal/windows/JournalViewColumns.h"
#include "shell/windows/CommandStep.h"
#include "shell/windows/ShellServices.h"
#include "shell/windows/WindowRegistry.h"

#include <QItemSelectionModel>
#include <QLabel>

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite PresetAccount = CallSite(Read, ArchiveDefs::AccountArchive, 1096);
} // namespace site

// The mask with no year in it, which fromDateMeant accepts as no date alongside the year's own
// mask.
const QString EmptyDate = QStringLiteral("__/__/____");

// Fixed-pitch type and right alignment keep the digits of figures in one column under each other.
QLabel* figureLabel(QWidget* window, const char* name, double left, double top)
{
    auto* label = MakeControlAt<QLabel>(window, name, {left, top, 1800, 255});
    label->setFont(DesignFont(QStringLiteral("Courier New"), 9));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

visched::visched(Account account) : m_kind(account)
{
    SearchPickerUsed = 0;
    // The typed window makes text2 and the preset one makes Label2; the other pointer is left
    // unset. Code that uses either must therefore run only for the matching kind.
    if (m_kind == Account::ByName) {
        MakeControlAt<QLabel>(this, "Label2", {120, 180, 1080, 255}, QStringLiteral("Sottoconto:"));
        text2 = MakeControlAt<AccountField>(this, "text2", {1200, 150, 4200, 285},
                                            AccountFieldSetup{.searchPicker = QStringLiteral("ricerca6"),
                                                              .frequentAccounts = true,
                                                              .completion = TypeAhead::PostableAccounts,
                                                              .refusedTypes = {QStringLiteral("m"), QStringLiteral("cc")},
                                                              .leaving = [this] { showAccountNamed(); },
                                                              .afterPick = {},
                                                              .escape = [this] { close(); },
                                                              .enterOrTab = {}});
        // The figures and lines shown are ever those of the name shown: another name drops them.
        connect(text2, &QLineEdit::textChanged, this, &visched::forgetAccount);
    } else {
        Label2 = MakeControlAt<QLabel>(this, "Label2", {120, 180, 5280, 255});
        Label2->setFont(DesignFont(QStringLiteral("Courier New"), 9));
    }
    MakeControlAt<QLabel>(this, "Label1", {5640, 180, 1000, 255}, QStringLiteral("Dalla data:"));
    text1 = MakeControlAt<MaskedEdit>(this, "text1", {6660, 150, 1200, 285});
    MakeControlAt<QLabel>(this, "Label4", {120, 600, 1200, 255}, QStringLiteral("Saldo iniz.:"));
    Label8 = figureLabel(this, "Label8", 1320, 600);
    MakeControlAt<QLabel>(this, "Label5", {3480, 600, 1200, 255}, QStringLiteral("Prog. dare:"));
    Label9 = figureLabel(this, "Label9", 4680, 600);
    MakeControlAt<QLabel>(this, "Label6", {120, 900, 1200, 255}, QStringLiteral("Prog. avere:"));
    Label10 = figureLabel(this, "Label10", 1320, 900);
    MakeControlAt<QLabel>(this, "Label7", {3480, 900, 1200, 255}, QStringLiteral("Saldo finale:"));
    Label11 = figureLabel(this, "Label11", 4680, 900);
    XPLV1 = MakeControlAt<ListViewControl>(this, "XPLV1", {120, 1320, 11550, 4680});
    XPLV1->setFont(DesignFont(QStringLiteral("Courier New"), 9));
    XPLV1->setColumns(FittedJournalColumns(XPLV1, AccountColumn::Left));
    List1 = MakeControlAt<ListControl>(this, "List1", {120, 6120, 11550, 1500});
    List1->setFont(DesignFont(QStringLiteral("Courier New"), 9));
    // The element type is spelled out because the two pointers are of different classes and a bare
    // braced list could not settle on one.
    for (QWidget* list : std::initializer_list<QWidget*>{XPLV1, List1})
        ApplySelectionColour(list, QColor(192, 192, 192));

    // Following the selection instead of clicks lets the arrow keys bring up the entry's lines as
    // well.
    connect(XPLV1->selectionModel(), &QItemSelectionModel::selectionChanged, this, &visched::ShowEntryLines);
    connect(XPLV1, &ListViewControl::ListChoose, this, &visched::ShowRowImage);
    // Left out of the preset window because OpenEntryLineCard closes any open preset card, which
    // would be the very window handling the choice.
    if (m_kind == Account::ByName)
        connect(List1, &ListControl::ListChoose, this, &visched::OpenEntryLineCard);

    // The typed card starts a date field without a date from the year's mask; the preset one
    // keeps what the field holds.
    if (m_kind == Account::ByName)
        StartDateFromYearOnEntry(text1);
    // Entering the date drops the rows, as they belong to the old date. The account and its
    // figures stay, so leaving the field can fill the card again.
    onEnter(text1, [this] {
        XPLV1->ListClear();
        m_rows.clear();
    });
    // The date is checked in the form it is meant, so a field without a date is judged as the
    // first day of the year. Once accepted, the card is filled.
    onLeave(text1, [this] { return DateInWorkingYearRefusal(fromDateMeant()); }, [this] { FillCard(); });
    CloseOnEscape(this);
    DecimalKeyAsComma(this);

    applyDesign({.title = QStringLiteral("Scheda Contabile"),
                 .place = WindowPlace::MainArea,
                 .size = TwipsRect{0, 0, 11790, 7740},
                 .fixedSize = true,
                 .fontFamily = QStringLiteral("MS Sans Serif"),
                 .fontPoints = 8.25});
    // The grid, the list below it and the window all take the same growth, which keeps their edges
    // in line.
    const int grow = GrowthShowingAllColumns(this, XPLV1);
    XPLV1->resize(XPLV1->width() + grow, XPLV1->height());
    List1->resize(List1->width() + grow, List1->height());
    widenBy(grow);

    if (m_kind == Account::Preset) {
        StartDateFromYear(text1);
        QString indexKey, primaryKey;
        // Looks for exactly the code in CurrentAccountCode, so the caller must set that before the
        // window is built. If the read fails, m_code stays empty, the figures stay blank and
        // FillCard lists nothing.
        if (ArchiveCallOk(site::PresetAccount, VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, CurrentAccountCode, indexKey,
                                                      primaryKey, AccountArchive.Read))) {
            m_code = primaryKey;
            Label2->setText(AccountArchive.Read.Name);
            showFigures(AccountArchive.Read);
        }
        text1->setFocus();
    } else {
        text2->setFocus();
    }
}

visched::~visched()
{
    // The grid makes its cells from m_rows, which is destroyed before the child controls are, so
    // it is emptied while the rows still exist.
    XPLV1->ListClear();
}

void visched::closeEvent(QCloseEvent* event)
{
    ClearStatusHint();
    ProgramWindow::closeEvent(event);
}

void visched::clearCard()
{
    List1->ListClear();
    // Emptied before m_rows, because the grid and its selection handler both index the rows.
    XPLV1->ListClear();
    m_rows.clear();
}

void visched::forgetAccount()
{
    for (QLabel* figure : {Label8, Label9, Label10, Label11})
        figure->clear();
    clearCard();
    // With no code, FillCard stops after writing the date, so rows cannot appear under a name that
    // has not been accepted.
    m_code.clear();
}

// The name accepted on leaving its field: the account's figures, its lines still to come.
void visched::showAccountNamed()
{
    // Forgetting first means that a blank or unknown name leaves an empty card and not the
    // previous account's.
    forgetAccount();
    const QString name = text2->text();
    // The lookup writes straight into m_code, hence the clear below when it fails. On success it
    // also leaves the record that showFigures is given.
    if (name.trimmed().isEmpty() || FindAccountByName(name, m_code) != ArchiveStatus::Ok) {
        m_code.clear();
        return;
    }
    showFigures(AccountArchive.Read);
}

void visched::showFigures(const AccountRecord& account)
{
    const AccountCardFigures figures = CardFigures(account);
    Label8->setText(figures.opening);
    Label9->setText(figures.debit);
    Label10->setText(figures.credit);
    Label11->setText(figures.balance);
}

// A from-date left without a date is the first day of the year.
QString visched::fromDateMeant() const
{
    const QString from = text1->text();
    return from == YearDateMask || from == EmptyDate ? YearStartDate : from;
}

void visched::FillCard()
{
    const QString from = fromDateMeant();
    // Written before the account is tested, so the date meant appears in the field even when no
    // account is chosen.
    text1->setText(from);
    if (m_code.isEmpty())
        return;
    // The old rows must leave the grid before m_rows is replaced, as the grid would otherwise
    // index the new ones with its old count.
    clearCard();
    ShowHourglassPointer();
    m_rows = ListAccountCard(m_code, DateToYmd(from));
    XPLV1->setRows(int(m_rows.size()), [this](int row) { return AccountCardCells(m_rows[std::size_t(row)]); });
    ShowArrowPointer();
    // The typed window moves on to the entry lines, where a choice opens another card; the preset
    // one, whose lines open nothing, leaves the focus alone.
    if (m_kind == Account::ByName)
        List1->setFocus();
}

void visched::ShowEntryLines()
{
    // Emptied before the row is tested, so losing the selection also removes the lines of the
    // entry shown before.
    List1->ListClear();
    const int row = XPLV1->ListSelectedIndex();
    // Covers both no selection and a row beyond m_rows, which can occur while the grid and the
    // rows are being changed.
    if (row < 0 || std::size_t(row) >= m_rows.size())
        return;
    List1->ListBeginUpdate();
    for (const QString& line : EntryLinesOfJournalLine(m_rows[std::size_t(row)].key))
        List1->ListAddItem(DoubledAmpersands(line));
    List1->ListEndUpdate();
}

void visched::OpenEntryLineCard()
{
    const int chosen = List1->ListSelectedIndex();
    if (chosen < 0)
        return;
    // The code is read back from the displayed text, so the layout of the entry lines and
    // AccountCodeOfEntryLine must stay in step. A line that yields no code opens nothing.
    const QString code = AccountCodeOfEntryLine(List1->ListItemText(chosen));
    if (code.isEmpty())
        return;
    // Set before the window is opened, because the preset card reads this value in its
    // constructor.
    CurrentAccountCode = code;
    // The preset card reads its account as it opens: an open one is closed for the new account.
    const QString preset = QStringLiteral("visched1");
    if (QWidget* open = OpenWindow(preset))
        open->close();
    // An account that is not found gets a beep and no new window; a preset card open before has by
    // then been closed.
    if (FindAccountByCode(code) != ArchiveStatus::Ok) {
        Beep();
        return;
    }
    ShowWindowReportingFailure(preset, menu_table::Shown::Child);
}

void visched::ShowRowImage()
{
    const int row = XPLV1->ListSelectedIndex();
    // Rows and m_rows share one index, so the row selected gives the journal key directly.
    if (row >= 0 && std::size_t(row) < m_rows.size())
        ShowJournalLineImage(m_rows[std::size_t(row)].key);
}
