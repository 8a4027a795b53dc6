// The generic entry window and its revision window, used through their controls.
#include "JournalWindowFixture.h"

#include "accounts/FrequentAccounts.h"
#include "accounts/windows/AccountField.h"
#include "accounts/windows/AccountWindows.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/controls/SpinArrows.h"
#include "journal/windows/MCMG.h"
#include "journal/windows/MCMG2.h"
#include "support/FocusSteps.h"
#include "support/LostTypedRows.h"
#include "support/ModalSteps.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class GenericEntryWindows : public JournalWindowTest {
protected:
    void SetUp() override
    {
        JournalWindowTest::SetUp();
        RegisterAccountWindows();
        ParameterArchive.Read.DescriptionAutoComplete = 1;
    }

    // A balanced two-row entry typed in the generic entry window and posted.
    void postTwoRows(MCMG* window, const QString& amount)
    {
        type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
        type(window, QStringLiteral("text2"), QStringLiteral("12"));
        type(window, QStringLiteral("text4"), QStringLiteral("Giroconto"));
        type(window, QStringLiteral("conto(0)"), QStringLiteral("Iva acquisti"));
        type(window, QStringLiteral("dare(0)"), amount);
        type(window, QStringLiteral("conto(1)"), QStringLiteral("Iva vendite"));
        type(window, QStringLiteral("avere(1)"), amount);
        QTest::mouseClick(find<QPushButton>(window, QStringLiteral("command1")), Qt::LeftButton);
    }
    // F5 or F9 in `field`, and in the picker that shows the line starting with `line` chosen with
    // Enter, or the picker left with Esc when `line` is empty.
    static void pick(QWidget* field, Qt::Key key, const QString& line)
    {
        WhenModalShows([line](QWidget* picker) {
            auto* list = picker->findChild<ListControl*>(QStringLiteral("List1"));
            if (line.isEmpty())
                return QTest::keyClick(list, Qt::Key_Escape);
            const QList<QListWidgetItem*> found = list->findItems(line, Qt::MatchStartsWith);
            ASSERT_FALSE(found.isEmpty()) << line.toStdString();
            list->setCurrentItem(found.first());
            QTest::keyClick(list, Qt::Key_Return);
        });
        QTest::keyClick(field, key);
        EXPECT_TRUE(QTest::qWaitForWindowActive(field->window()));
    }
};

TEST_F(GenericEntryWindows, DatesFillTheirMaskAndTheDocumentDateStartsFromTheYear)
{
    auto* window = show(new MCMG);
    auto* text1 = find<MaskedEdit>(window, QStringLiteral("text1"));
    EXPECT_EQ(text1->text(), QStringLiteral("__/__/") + year());
    QTest::mouseClick(text1, Qt::LeftButton);
    text1->setCursorPosition(0);
    QTest::keyClicks(text1, QStringLiteral("1a503"));
    EXPECT_EQ(text1->text(), QStringLiteral("15/03/") + year());
    auto* text3 = find<MaskedEdit>(window, QStringLiteral("text3"));
    QTest::keyClick(text1, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), text3);
    EXPECT_EQ(text3->text(), QStringLiteral("__/__/") + year());
    QTest::keyClicks(text3, QStringLiteral("1603"));
    EXPECT_EQ(text3->text(), QStringLiteral("16/03/") + year());
    QTest::keyClick(text3, Qt::Key_Tab);
    EXPECT_EQ(text3->text(), QStringLiteral("16/03/") + year());
    window->close();
}

// What is typed in a row stays in that row when the page turns, also when the field still has the
// focus while the arrows are clicked.
TEST_F(GenericEntryWindows, PagingNeverMovesATypedValueToAnotherRow)
{
    auto* window = show(new MCMG);
    auto* conto0 = find<EditField>(window, QStringLiteral("conto(0)"));
    auto* dare0 = find<NumericEdit>(window, QStringLiteral("dare(0)"));
    type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
    type(window, QStringLiteral("conto(0)"), QStringLiteral("Iva acquisti"));
    type(window, QStringLiteral("dare(0)"), QStringLiteral("10"));
    auto* spin = find<SpinArrows>(window, QStringLiteral("Spin1"));
    QTest::mouseClick(find<QToolButton>(spin, QStringLiteral("up")), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(window, QStringLiteral("LabelX(1)"))->text(), QStringLiteral("21"));
    EXPECT_EQ(conto0->text(), QString());
    EXPECT_EQ(dare0->EditNumericValue(), 0);
    type(window, QStringLiteral("conto(0)"), QStringLiteral("Iva vendite"));
    QTest::mouseClick(find<QToolButton>(spin, QStringLiteral("down")), Qt::LeftButton);
    EXPECT_EQ(conto0->text(), QStringLiteral("Iva acquisti"));
    EXPECT_EQ(dare0->EditNumericValue(), 10);
    QTest::mouseClick(find<QToolButton>(spin, QStringLiteral("up")), Qt::LeftButton);
    EXPECT_EQ(conto0->text(), QStringLiteral("Iva vendite"));
    EXPECT_TRUE(messages.shown.empty());
    window->close();
}

TEST_F(GenericEntryWindows, APostedEntryEmptiesTheWindowButTheRegistrationDate)
{
    auto* window = show(new MCMG);
    postTwoRows(window, QStringLiteral("250"));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    const QStringList lines = dump("mc");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].contains(QStringLiteral("| 00011 | 250 | 0 | 1 | Giroconto  |"))) << lines[1].toStdString();
    EXPECT_EQ(find<MaskedEdit>(window, QStringLiteral("text1"))->text(), QStringLiteral("15/03/") + year());
    EXPECT_EQ(find<EditField>(window, QStringLiteral("text4"))->text(), QString());
    EXPECT_EQ(find<EditField>(window, QStringLiteral("conto(0)"))->text(), QString());
    window->close();
}

TEST_F(GenericEntryWindows, ARevisionClosedWithoutConfirmingLeavesTheEntry)
{
    auto* entry = show(new MCMG);
    postTwoRows(entry, QStringLiteral("250"));
    entry->close();
    const QStringList journal = dump("mc"), chart = dump("pc");
    SelectedEntryNumber = QStringLiteral("1");
    auto* revision = show(new MCMG2);
    EXPECT_EQ(find<EditField>(revision, QStringLiteral("text2"))->text(), QStringLiteral("12"));
    EXPECT_EQ(find<EditField>(revision, QStringLiteral("text4"))->text(), QStringLiteral("Giroconto"));
    EXPECT_EQ(find<EditField>(revision, QStringLiteral("conto(1)"))->text(), QStringLiteral("Iva vendite"));
    revision->close();
    EXPECT_EQ(dump("mc"), journal);
    EXPECT_EQ(dump("pc"), chart);

    // Confirmed with other amounts: a new entry, the old one gone, the balances moved.
    revision = show(new MCMG2);
    type(revision, QStringLiteral("dare(0)"), QStringLiteral("300"));
    type(revision, QStringLiteral("avere(1)"), QStringLiteral("300"));
    QTest::mouseClick(find<QPushButton>(revision, QStringLiteral("command1")), Qt::LeftButton);
    const QStringList revised = dump("mc");
    ASSERT_EQ(revised.size(), 3);
    EXPECT_TRUE(revised[1].startsWith(QStringLiteral("00000003 |"))) << revised[1].toStdString();
    EXPECT_TRUE(revised[1].contains(QStringLiteral("| 300 | 0 | 3 |"))) << revised[1].toStdString();

    // "&Elimina" takes it off the books.
    SelectedEntryNumber = QStringLiteral("3");
    revision = show(new MCMG2);
    QTest::mouseClick(find<QPushButton>(revision, QStringLiteral("command2")), Qt::LeftButton);
    EXPECT_EQ(dump("mc").size(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

// An entry whose typed rows the books no longer hold (a damaged archive rebuilt without them) shows
// its journal lines, accounts and amounts: "&Registra" keeps it whole, its lines and balances. Every
// row emptied by the user, "&Registra" is refused and the entry stays as it was; "&Elimina" still
// takes it off the books.
TEST_F(GenericEntryWindows, ARevisionOfAnEntryWhoseTypedRowsWereLostShowsItsLines)
{
    auto* entry = show(new MCMG);
    const QStringList chartBefore = dump("pc");
    postTwoRows(entry, QStringLiteral("250"));
    entry->close();
    ASSERT_TRUE(DropTypedRows(QStringLiteral("1")));
    const QStringList chartPosted = dump("pc");
    // A line as the journal keeps it, without its key and its entry number.
    const auto lines = [] {
        QStringList lines = dump("mc").mid(1);
        for (QString& line : lines) {
            QStringList members = line.split(QStringLiteral(" | "));
            members[0].clear();
            members[8].clear();
            line = members.join(QStringLiteral(" | "));
        }
        return lines;
    };
    const QStringList posted = lines();
    ASSERT_EQ(posted.size(), 2);

    SelectedEntryNumber = QStringLiteral("1");
    auto* revision = show(new MCMG2);
    EXPECT_EQ(find<EditField>(revision, QStringLiteral("text4"))->text(), QStringLiteral("Giroconto"));
    const std::tuple<const char*, const char*, const char*, double> rows[] = {{"conto(0)", "Iva acquisti", "dare(0)", 250},
                                                                              {"conto(1)", "Iva vendite", "avere(1)", 250}};
    for (const auto& [account, name, amount, value] : rows) {
        EXPECT_EQ(find<EditField>(revision, QLatin1String(account))->text(), QLatin1String(name));
        EXPECT_EQ(find<NumericEdit>(revision, QLatin1String(amount))->EditNumericValue(), value);
    }
    QTest::mouseClick(find<QPushButton>(revision, QStringLiteral("command1")), Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    EXPECT_EQ(lines(), posted);
    EXPECT_EQ(dump("pc"), chartPosted);

    // Every row emptied by the user: nothing to register.
    SelectedEntryNumber = QStringLiteral("3");
    revision = show(new MCMG2);
    for (const char* field : {"conto(0)", "dare(0)", "conto(1)", "avere(1)"}) {
        auto* edit = find<QLineEdit>(revision, QLatin1String(field));
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        LeaveByTab(edit);
    }
    const QStringList revised = dump("mc") + dump("pc") + dump("tt") + dump("pr");
    QTest::mouseClick(find<QPushButton>(revision, QStringLiteral("command1")), Qt::LeftButton);
    EXPECT_TRUE(RefusedAsNothingToRegister(messages));
    EXPECT_TRUE(revision->isVisible());
    EXPECT_EQ(dump("mc") + dump("pc") + dump("tt") + dump("pr"), revised);

    QTest::mouseClick(find<QPushButton>(revision, QStringLiteral("command2")), Qt::LeftButton);
    EXPECT_EQ(dump("mc").size(), 1);
    EXPECT_EQ(dump("pc"), chartBefore);
    EXPECT_EQ(messages.shown.size(), 1u);
}

// The account rows take postable accounts of the chart only: a mastro, a conto or a name not in the
// chart beeps and keeps the focus, silently; while the focused row shows such a name, the page
// does not turn and nothing is posted, so a name never stands in a row it was not stored in.
TEST_F(GenericEntryWindows, AccountRowsTakeOnlyPostableAccountsOfTheChart)
{
    auto* window = show(new MCMG);
    auto* conto0 = find<AccountField>(window, QStringLiteral("conto(0)"));
    type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"Iva acquisti", true},
        {"Debiti", false},                   // mastro
        {"Imposta Valore Aggiunto", false},  // conto
        {"Nessun conto", false},
        {" ", true},                         // a blank is an empty row
        {"Abbuoni su vendite", true},
    };
    for (const auto& c : cases) {
        const int beeps = messages.beeps;
        conto0->setFocus();
        conto0->setText(QString::fromUtf8(c.name));
        LeaveByTab(conto0);
        EXPECT_EQ(messages.beeps - beeps, c.accepted ? 0 : 1) << c.name;
        EXPECT_EQ(conto0->hasFocus(), !c.accepted) << c.name;
        EXPECT_EQ(conto0->text(), QString::fromUtf8(c.name)) << c.name;
    }
    EXPECT_TRUE(messages.shown.empty());

    type(window, QStringLiteral("dare(0)"), QStringLiteral("40"));
    type(window, QStringLiteral("conto(1)"), QStringLiteral("Iva vendite"));
    type(window, QStringLiteral("avere(1)"), QStringLiteral("40"));
    conto0->setFocus();
    conto0->setText(QStringLiteral("Debiti"));
    auto* spin = find<SpinArrows>(window, QStringLiteral("Spin1"));
    QTest::mouseClick(find<QToolButton>(spin, QStringLiteral("up")), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(window, QStringLiteral("LabelX(1)"))->text(), QStringLiteral("1"));
    EXPECT_EQ(conto0->text(), QStringLiteral("Debiti"));
    EXPECT_TRUE(conto0->hasFocus());
    auto* command1 = find<QPushButton>(window, QStringLiteral("command1"));
    QTest::mouseClick(command1, Qt::LeftButton);
    EXPECT_EQ(dump("mc").size(), 1);
    EXPECT_TRUE(conto0->hasFocus());
    EXPECT_TRUE(messages.shown.empty());

    // Named again, the row posts to the account the field shows.
    conto0->setText(QStringLiteral("Abbuoni su vendite"));
    QTest::mouseClick(command1, Qt::LeftButton);
    const QStringList lines = dump("mc");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].contains(QStringLiteral("| 00020 | 40 | 0 |"))) << lines[1].toStdString();
    EXPECT_TRUE(messages.shown.empty());
    window->close();
}

// What "Registra" posts is what the window shows: a row's account typed over an earlier one and the
// last amount typed, neither left before the confirm, after a document date refused as it is left
// (by Tab, Shift+Tab or a click on a row) and corrected; clicked or pressed by its key.
TEST_F(GenericEntryWindows, TheEntryPostedIsTheOneShownAfterARefusedDate)
{
    const RefusedMove refusedMoves[] = {
        {"Tab", [](QWidget*, QWidget* date) { QTest::keyClick(date, Qt::Key_Tab); }},
        {"Shift+Tab", [](QWidget*, QWidget* date) { QTest::keyClick(date, Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"a click on a row", [](QWidget* window, QWidget*) {
             QTest::mouseClick(find<QLineEdit>(window, QStringLiteral("conto(0)")), Qt::LeftButton);
         }},
    };
    int posted = 0;
    for (const auto& move : refusedMoves) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(move.way) + (byKey ? ", Alt+R" : ", a click on Registra"));
            auto* window = show(new MCMG);
            type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
            type(window, QStringLiteral("conto(0)"), QStringLiteral("Iva acquisti"));
            type(window, QStringLiteral("dare(0)"), QStringLiteral("250"));
            type(window, QStringLiteral("conto(1)"), QStringLiteral("Iva vendite"));
            auto* date = find<QLineEdit>(window, QStringLiteral("text3"));
            type(window, QStringLiteral("text3"), QStringLiteral("3213") + year());
            expectDateRefused(window, date, move);
            if (HasFatalFailure())
                return;
            type(window, QStringLiteral("text3"), QStringLiteral("1403") + year());
            type(window, QStringLiteral("conto(0)"), QStringLiteral("Abbuoni su vendite"));
            type(window, QStringLiteral("avere(1)"), QStringLiteral("250"));
            pressRegistra(find<QPushButton>(window, QStringLiteral("command1")), byKey);
            EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
            const QStringList lines = dump("mc");
            ASSERT_EQ(lines.size(), 1 + 2 * ++posted);
            const QString debit = lines[lines.size() - 2], credit = lines.back();
            EXPECT_TRUE(debit.contains(QStringLiteral("| 00020 | 250 | 0 |"))) << debit.toStdString();
            EXPECT_TRUE(credit.contains(QStringLiteral("| 0 | 250 |"))) << credit.toStdString();
            for (const QString& line : {debit, credit})
                EXPECT_TRUE(line.contains(year() + QStringLiteral("0314"))) << line.toStdString();
            window->close();
            if (HasFailure())
                return;
        }
    }
}

// Typing completes the names of postable accounts; F5 shows the postable accounts from the typed
// text and F9 the most-used ones, their answer taken by the row.
TEST_F(GenericEntryWindows, AccountRowsCompleteNamesAndOpenThePickers)
{
    auto* window = show(new MCMG);
    auto* conto0 = find<AccountField>(window, QStringLiteral("conto(0)"));
    auto* conto1 = find<AccountField>(window, QStringLiteral("conto(1)"));
    type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
    const struct {
        const char* typed;
        const char* shown;
        const char* selected;
    } completions[] = {
        {"Iva", "Iva acquisti", " acquisti"},
        {"Iva v", "Iva vendite", "endite"},
        {"Imp", "Imp", ""},                // the first name after it is a conto's
        {"Iva vendite", "Iva vendite", ""},  // a whole name completes nothing
    };
    for (const auto& c : completions) {
        type(window, QStringLiteral("conto(0)"), QString::fromUtf8(c.typed));
        EXPECT_EQ(conto0->text(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(conto0->selectedText(), QString::fromUtf8(c.selected)) << c.typed;
    }
    ParameterArchive.Read.DescriptionAutoComplete = 0;
    type(window, QStringLiteral("conto(0)"), QStringLiteral("Iva"));
    EXPECT_EQ(conto0->text(), QStringLiteral("Iva"));
    ParameterArchive.Read.DescriptionAutoComplete = 1;

    // F5 from the typed text; F9 left with Esc empties the row's field.
    type(window, QStringLiteral("conto(0)"), QStringLiteral("Abb"));
    pick(conto0, Qt::Key_F5, QStringLiteral("Abbuoni su vendite"));
    EXPECT_EQ(conto0->text(), QStringLiteral("Abbuoni su vendite"));
    EXPECT_TRUE(conto0->hasFocus());
    type(window, QStringLiteral("conto(1)"), QStringLiteral("Iva vendite"));
    pick(conto1, Qt::Key_F9, QString());
    EXPECT_EQ(conto1->text(), QString());
    QString listed;
    ASSERT_EQ(AddFrequentAccount(QStringLiteral("Iva vendite"), listed), FrequentAddResult::Added);
    pick(conto1, Qt::Key_F9, QStringLiteral("Iva vendite"));
    EXPECT_EQ(conto1->text(), QStringLiteral("Iva vendite"));

    type(window, QStringLiteral("dare(0)"), QStringLiteral("15"));
    type(window, QStringLiteral("avere(1)"), QStringLiteral("15"));
    QTest::mouseClick(find<QPushButton>(window, QStringLiteral("command1")), Qt::LeftButton);
    const QStringList lines = dump("mc");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].contains(QStringLiteral("| 00020 | 15 | 0 |"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("| 00012 | 0 | 15 |"))) << lines[2].toStdString();
    EXPECT_TRUE(messages.shown.empty());
    window->close();
}

// The entry's description completes from the descriptions of earlier entries; the revision's
// description is typed plainly.
TEST_F(GenericEntryWindows, TheDescriptionCompletesFromEarlierEntries)
{
    auto* window = show(new MCMG);
    postTwoRows(window, QStringLiteral("250"));
    auto* text4 = find<EditField>(window, QStringLiteral("text4"));
    const struct {
        const char* typed;
        const char* shown;
        const char* selected;
    } cases[] = {
        {"Gir", "Giroconto", "oconto"},
        {"Gi", "Gi", ""},
        {"Giroconto", "Giroconto", ""},
        {"Incasso", "Incasso", ""},
    };
    for (const auto& c : cases) {
        type(window, QStringLiteral("text4"), QString::fromUtf8(c.typed));
        EXPECT_EQ(text4->text(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(text4->selectedText(), QString::fromUtf8(c.selected)) << c.typed;
    }
    window->close();

    SelectedEntryNumber = QStringLiteral("1");
    auto* revision = show(new MCMG2);
    type(revision, QStringLiteral("text4"), QStringLiteral("Gir"));
    EXPECT_EQ(find<EditField>(revision, QStringLiteral("text4"))->text(), QStringLiteral("Gir"));
    revision->close();
}

} // namespace
