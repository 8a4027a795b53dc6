/*
 * Tests finding a customer or supplier and rewriting its account with changed data. The fixture
 * registers customer 00051 and then supplier 00052, and posts amounts to the customer; the tests
 * rely on those codes and amounts. A saving test loads the party, edits a copy of its data, hands
 * both the loaded party and the copy to the save, and reads the stored account back. The recorded
 * messages show whether the user was told or asked anything.
 */
#include "accounts/ChartFixture.h"
#include "core/posting/AccountPosting.h"
#include "parties/PartyChange.h"
#include "parties/PartyRegistration.h"

namespace {

class Change : public ChartFixture {
protected:
    void SetUp() override
    {
        PartyData data;
        // All capitals on purpose: the first rename case changes nothing but the letter case of
        // this name.
        data.name = QStringLiteral("ROSSI SPA");
        data.openingBalance = 100;
        data.notes = QStringLiteral("{\\rtf1 nota}");
        ASSERT_EQ(RegisterParty(PartyKind::Customer, data).code, QStringLiteral("00051"));
        // The same data is reused, so the supplier also opens with 100 and carries the notes. With
        // nothing posted to it, that 100 is the closing balance the last test expects.
        data.name = QStringLiteral("Bianchi Srl");
        data.birthDate = QStringLiteral("01/02/1970");
        ASSERT_EQ(RegisterParty(PartyKind::Supplier, data).code, QStringLiteral("00052"));
        ASSERT_TRUE(PostAmountsToAccountProgressives(QStringLiteral("00051"), 300, 120));
    }

    LoadedParty loaded(PartyKind kind, const QString& name)
    {
        const std::optional<LoadedParty> found = FindPartyToChange(kind, name);
        EXPECT_TRUE(found.has_value()) << name.toStdString();
        // A function that returns a value cannot use ASSERT, so a failed lookup is only recorded
        // and an empty party comes back instead of reading an empty optional.
        return found.value_or(LoadedParty{});
    }
};

// The name must exist and its account must be of the kind asked for, so each party is invisible to
// the other kind's window. A failed lookup shows no message.
TEST_F(Change, OnlyAnAccountOfTheWindowsTypeIsFound)
{
    EXPECT_TRUE(FindPartyToChange(PartyKind::Customer, QStringLiteral("ROSSI SPA")));
    EXPECT_FALSE(FindPartyToChange(PartyKind::Customer, QStringLiteral("Bianchi Srl")));
    EXPECT_FALSE(FindPartyToChange(PartyKind::Supplier, QStringLiteral("ROSSI SPA")));
    EXPECT_FALSE(FindPartyToChange(PartyKind::Customer, QStringLiteral("Crediti")));
    EXPECT_FALSE(FindPartyToChange(PartyKind::Customer, QStringLiteral("Nessuno")));
    EXPECT_TRUE(messages.shown.empty());
}

// The balance follows the new opening balance from the progressives as they stand at the rewrite,
// also those posted after the account was loaded.
TEST_F(Change, ANewOpeningBalanceRecomputesTheBalanceFromTheStoredProgressives)
{
    const LoadedParty party = loaded(PartyKind::Customer, QStringLiteral("ROSSI SPA"));
    PartyData data = party.data;
    data.openingBalance = 150;
    data.town = QStringLiteral("Lodi");
    // Posted between load and save, so the loaded party is out of date. A save that wrote back the
    // progressives it had loaded would lose these 10 and leave a debit of 300 instead of 310.
    ASSERT_TRUE(PostAmountsToAccountProgressives(QStringLiteral("00051"), 10, 0));
    EXPECT_EQ(SavePartyChange(PartyKind::Customer, party, data), ChangeOutcome::Saved);
    const AccountRecord stored = account("00051");
    EXPECT_EQ(stored.OpeningBalance, 150);
    EXPECT_EQ(stored.ProgressiveDebit, 310);
    EXPECT_EQ(stored.ProgressiveCredit, 120);
    // New opening balance plus debit minus credit: 150 + 310 - 120 = 340.
    EXPECT_EQ(stored.ClosingBalance, 340);
    EXPECT_EQ(stored.Town, QStringLiteral("Lodi"));
    EXPECT_EQ(stored.Notes, QStringLiteral("{\\rtf1 nota}"));
    EXPECT_EQ(stored.SortKey, QStringLiteral("000010000500051"));
    EXPECT_TRUE(messages.shown.empty());
}

// The cases run in order on one account, each starting from the name the previous one left, so
// reordering them changes the expected stored names. Answer 7 refuses the rename and 6 accepts it.
TEST_F(Change, RenamesAreCheckedAndConfirmed)
{
    struct Case {
        const char* name;
        int answer;  // to the question, 0: none asked
        ChangeOutcome outcome;
        const char* stored;
        const char* message;
    };
    const Case cases[] = {
        {"Rossi Spa", 0, ChangeOutcome::Saved, "Rossi Spa", nullptr},  // letter case alone: no question
        {"Bianchi Srl", 0, ChangeOutcome::NameTaken, "Rossi Spa", "Descrizione già registrata"},
        {"Debiti", 0, ChangeOutcome::NameTaken, "Rossi Spa", "Descrizione già registrata"},
        {"Rossi Mario Spa", 7, ChangeOutcome::NotConfirmed, "Rossi Spa",
         "La ragione sociale è stata cambiata. Se sono state già effettuate delle registrazioni contabili la nuova "
         "descrizione avrà effetto retroattivo anche su queste. Confermare l'operazione ?"},
        {"Rossi Mario Spa", 6, ChangeOutcome::Saved, "Rossi Mario Spa",
         "La ragione sociale è stata cambiata. Se sono state già effettuate delle registrazioni contabili la nuova "
         "descrizione avrà effetto retroattivo anche su queste. Confermare l'operazione ?"},
        {"  ", 0, ChangeOutcome::BlankName, "Rossi Mario Spa", "Non è stata inserita la ragione sociale"},
    };
    for (const Case& c : cases) {
        // Messages pile up across cases, and the check below wants exactly one from this case.
        messages.shown.clear();
        if (c.answer)
            messages.queueAnswer(c.answer);
        // Read again in each round, because the lookup needs the name as it is stored now.
        const AccountRecord before = account("00051");
        const LoadedParty party = loaded(PartyKind::Customer, before.Name);
        PartyData data = party.data;
        data.name = QString::fromUtf8(c.name);
        EXPECT_EQ(SavePartyChange(PartyKind::Customer, party, data), c.outcome) << c.name;
        const AccountRecord stored = account("00051");
        EXPECT_EQ(stored.Name, QString::fromUtf8(c.stored)) << c.name;
        // The two tagged names repeat the name behind a prefix and must follow it. After a refused
        // change they must still match the old name.
        EXPECT_EQ(stored.TypeTaggedName, QStringLiteral("c") + QString::fromUtf8(c.stored));
        EXPECT_EQ(stored.GroupTaggedName, QStringLiteral("cf") + QString::fromUtf8(c.stored));
        if (c.message) {
            ASSERT_EQ(messages.shown.size(), 1u) << c.name;
            EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(messages.shown[0].style, c.answer ? 292 : 48);
        } else {
            EXPECT_TRUE(messages.shown.empty()) << c.name;
        }
    }
}

// A supplier's birth data change with it, and are checked again on confirm.
TEST_F(Change, ASuppliersBirthDateIsCheckedOnConfirm)
{
    const LoadedParty party = loaded(PartyKind::Supplier, QStringLiteral("Bianchi Srl"));
    EXPECT_EQ(party.data.birthDate, QStringLiteral("01/02/1970"));
    PartyData data = party.data;
    data.birthDate = QStringLiteral("30/02/1970");
    EXPECT_EQ(SavePartyChange(PartyKind::Supplier, party, data), ChangeOutcome::BirthDate);
    EXPECT_EQ(account("00052").BirthDate, QStringLiteral("01/02/1970"));
    // A mask left unfilled counts as no date and is stored empty. The refused save above changed
    // nothing, so the same loaded party can be saved again.
    data.birthDate = QStringLiteral("__/__/____");
    EXPECT_EQ(SavePartyChange(PartyKind::Supplier, party, data), ChangeOutcome::Saved);
    EXPECT_EQ(account("00052").BirthDate, QString());
    EXPECT_EQ(account("00052").ClosingBalance, 100);
}

} // namespace
