// The row check of the journal entry windows: the four checks in their order, their messages and
// the slot and column they record, with either balance rule.
#include "core/entry/EntryRowCheck.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

struct Row {
    int slot;
    const char* account;
    double debit;
    double credit;
};

// Slot and column are what the check must record: column 1 when the account is missing, 2 for a
// missing amount or amounts on both sides. Slot -1 with column 0 means no single row is at fault,
// which covers both rows that pass and an imbalance.
struct RowCase {
    const char* what;
    std::vector<Row> rows;
    const char* message;  // nullptr: the rows pass
    const char* title;
    int slot;
    int column;
};

// Rows 0 to 13 of a scheme, balanced: seven debits of 100,00 and seven credits.
std::vector<Row> fourteenBalancedRows()
{
    std::vector<Row> rows;
    // Even slots carry the debits and odd slots the credits, 700,00 on each side.
    for (int slot = 0; slot < 14; ++slot)
        rows.push_back({slot, "Cassa", slot % 2 == 0 ? 100.00 : 0, slot % 2 == 1 ? 100.00 : 0});
    return rows;
}

// Each check goes over all slots before the next one starts, so the kind of fault decides before
// the row does: an amount without account in row 5 is reported ahead of an account without amount
// in row 2.
TEST(EntryRowCheck, TheFourChecksRunInTheirOrderEachOverEverySlot)
{
    const char* amountWithoutAccount = "E' STATO INSERITO UN IMPORTO MA NON IL CONTO";
    const char* accountWithoutAmount = "E' STATO INSERITO UN CONTO MA NON L'IMPORTO";
    const char* bothSides = "E' STATO INSERITO UN IMPORTO SIA IN DARE CHE IN AVERE";
    // The balance works in four decimals. 100.00005 rounds to 100.0000 and balances, while 100.004
    // leaves 0.0040 and is refused, although the box can only show "0,00". Fixed point also makes
    // 0.1 and 0.2 equal 0.3, which doubles do not.
    const RowCase cases[] = {
        {"rows 0 to 13 balanced, 14 to 19 empty", fourteenBalancedRows(), nullptr, "", -1, 0},
        {"nothing filled", {}, nullptr, "", -1, 0},
        {"row 5 amount without account before row 2 account without amount",
         {{2, "Banca", 0, 0}, {5, "", 0, 30.00}}, amountWithoutAccount, "Errore", 5, 1},
        {"debit and credit on one row with an account",
         {{0, "Cassa", 10.00, 0}, {3, "Banca", 10.00, 10.00}}, bothSides, "Errore", 3, 2},
        {"debit and credit on one row without account", {{0, "", 10.00, 10.00}}, amountWithoutAccount, "Errore", 0, 1},
        {"a later account without amount before an earlier row on both sides",
         {{1, "Cassa", 5.00, 5.00}, {4, "Banca", 0, 0}}, accountWithoutAmount, "Errore", 4, 2},
        {"the last slot counts", {{0, "Cassa", 1.00, 0}, {19, "Banca", 0, 0}}, accountWithoutAmount, "Errore", 19, 2},
        {"100,00 against 99,50", {{0, "Cassa", 100.00, 0}, {1, "Banca", 0, 99.50}}, "0,50", "SBILANCIO", -1, 0},
        {"credits above debits", {{0, "Cassa", 99.50, 0}, {1, "Banca", 0, 100.00}}, "0,50", "SBILANCIO", -1, 0},
        {"a difference below half a cent is refused too",
         {{0, "Cassa", 100.004, 0}, {1, "Banca", 0, 100.00}}, "0,00", "SBILANCIO", -1, 0},
        {"half a ten-thousandth goes to the even digit", {{0, "Cassa", 100.00005, 0}, {1, "Banca", 0, 100.00}}, nullptr, "", -1, 0},
        {"sums in fixed point", {{0, "Cassa", 0.1, 0}, {1, "Banca", 0.2, 0}, {2, "Erario", 0, 0.3}}, nullptr, "", -1, 0},
        {"negative amounts take back", {{0, "Cassa", -50.00, 0}, {1, "Banca", 0, -50.00}}, nullptr, "", -1, 0},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessagePresenter boxes;
        // The rows are shared variables, so those of the previous case would otherwise still be
        // there.
        ClearJournalEntryRows();
        // Leftovers the check has to overwrite: when the rows pass it must set the error flag back
        // to 0 and the slot to -1.
        EntryRowsInError = -1;  // left from an earlier check
        EntryRowErrorSlot = 7;
        EntryRowDescriptions[15] = "non letta";  // a description alone is no row
        for (const Row& row : c.rows) {
            EntryRowAccounts[row.slot] = QString::fromLatin1(row.account);
            EntryRowDebits[row.slot] = row.debit;
            EntryRowCredits[row.slot] = row.credit;
        }

        CheckJournalEntryRows();

        EXPECT_EQ(EntryRowErrorSlot, c.slot);
        EXPECT_EQ(EntryRowErrorColumn, c.column);
        if (!c.message) {
            EXPECT_EQ(EntryRowsInError, 0);
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_EQ(boxes.beeps, 0);
            continue;
        }
        EXPECT_EQ(EntryRowsInError, -1);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(boxes.shown[0].style, 48);
        EXPECT_EQ(boxes.shown[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(boxes.beeps, 1);
    }
}

// The generic entry and its revision check their 100 rows with the same procedure, balanced to the cent.
TEST(EntryRowCheck, TheGenericEntryChecksItsOwnRowsToTheCent)
{
    // This procedure works on the arrays passed in, and the rows use slots 0 and 99 so that both
    // ends are covered.
    std::array<QString, 100> accounts;
    std::array<double, 100> debits{}, credits{};
    accounts[0] = "Cassa";
    // Rounded to the cent this is 100.00 and balances, whereas the four-decimal rule above refuses
    // the same amount.
    debits[0] = 100.004;
    accounts[99] = "Banca";
    credits[99] = 100.00;
    ScriptedMessagePresenter boxes;

    EXPECT_EQ(CheckEntryRows(accounts, debits, credits, ImbalanceToTheCent), std::nullopt);
    EXPECT_TRUE(boxes.shown.empty());

    // Here the half cent counts as a whole one, so the rows are refused with a difference of 0,01.
    debits[0] = 100.005;
    // An imbalance gives a fault with its default values, as it belongs to no row; nullopt is kept
    // for rows that pass.
    EXPECT_EQ(CheckEntryRows(accounts, debits, credits, ImbalanceToTheCent), EntryRowFault{});
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "0,01");
    EXPECT_EQ(boxes.shown[0].title, "SBILANCIO");

    // The imbalance is still there, but an account without amount is checked earlier, so slot 87
    // is reported instead.
    accounts[87] = "Erario";
    EXPECT_EQ(CheckEntryRows(accounts, debits, credits, ImbalanceToTheCent), (EntryRowFault{87, 2}));
    EXPECT_EQ(boxes.shown.back().text, "E' STATO INSERITO UN CONTO MA NON L'IMPORTO");
}

} // namespace
