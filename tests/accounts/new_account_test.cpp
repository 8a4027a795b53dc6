// New items of the chart of accounts: codes from the counter "conto", the members of each level,
// the refusals, and two copies of the program saving the same names at once.
#include "ChartFixture.h"
#include "accounts/NewAccount.h"
#include "support/ProgramCopies.h"

#include <set>

namespace {

using NewAccount = ChartFixture;

// Parent comes before opening and income so that most calls can leave out the last two. With
// parent left out or given as {}, the input carries no parent at all, which is different from a
// parent with an empty name.
NewAccountInput item(ChartLevel level, const QString& name, const std::optional<QString>& parent = std::nullopt,
                     double opening = 0, bool income = false)
{
    // The braces fill the struct by position, and its order is not the helper's: opening and
    // income stand before parent here.
    return {level, name, opening, income, parent};
}

// The three saves build on one another: the second and third find their parent by the name the
// save before stored, so their order matters. The counter stands at 50 at the start, hence codes
// 00051 to 00053.
TEST_F(NewAccount, AMastroAContoUnderItAndASottocontoTakeTheNextCodesAndInheritTheNature)
{
    // The blanks around the name must be gone once stored, since the next save looks the parent up
    // as "Oneri". Income is true here and in neither save below, so their nature "e" can come from
    // the parent alone.
    ASSERT_TRUE(SaveNewAccount(item(ChartLevel::Mastro, QStringLiteral(" Oneri  "), {}, 0, true)).saved);
    ASSERT_TRUE(SaveNewAccount(item(ChartLevel::Conto, QStringLiteral("Oneri bancari"), QStringLiteral("Oneri"))).saved);
    const NewAccountResult third = SaveNewAccount(item(ChartLevel::Sottoconto, QStringLiteral("Spese c/c"),
                                                       QStringLiteral("Oneri bancari"), -1234.5));
    ASSERT_TRUE(third.saved);
    EXPECT_EQ(third.code, QStringLiteral("00053"));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(ChosenCompany::counterValue("conto"), 53);

    // The sort key is three five-digit codes in a row: mastro, conto, own sottoconto, with 00000
    // for a level the item lacks. So 00051 + 00052 + 00053 gives 000510005200053, and the conto
    // above it ends in 00000. The type tag is "x" for a mastro or conto and "s" for this
    // sottoconto.
    struct Expected {
        const char* code;
        const char* name;
        const char* level;
        const char* mastro;
        const char* conto;
        const char* sortKey;
        const char* typeTagged;
        double opening;
    };
    const Expected expected[] = {
        {"00051", "Oneri", "m", "00051", "", "000510000000000", "xOneri", 0},
        {"00052", "Oneri bancari", "cc", "00051", "00052", "000510005200000", "xOneri bancari", 0},
        {"00053", "Spese c/c", "s", "00051", "00052", "000510005200053", "sSpese c/c", -1234.5},
    };
    for (const Expected& e : expected) {
        const AccountRecord a = account(QLatin1String(e.code));
        EXPECT_EQ(a.Name, QString::fromUtf8(e.name)) << e.code;
        EXPECT_EQ(a.Level, QLatin1String(e.level)) << e.code;
        EXPECT_EQ(a.Nature, QStringLiteral("e")) << e.code;
        EXPECT_EQ(a.MastroCode, QLatin1String(e.mastro)) << e.code;
        EXPECT_EQ(a.ContoCode, QLatin1String(e.conto)) << e.code;
        EXPECT_EQ(a.SortKey, QLatin1String(e.sortKey)) << e.code;
        EXPECT_EQ(a.TypeTaggedName, QString::fromUtf8(e.typeTagged)) << e.code;
        EXPECT_EQ(a.GroupTaggedName, QStringLiteral("ss") + QString::fromUtf8(e.name)) << e.code;
        EXPECT_EQ(a.OpeningBalance, e.opening) << e.code;
        // A new account has no movements yet, so its closing balance starts equal to its opening
        // one.
        EXPECT_EQ(a.ClosingBalance, e.opening) << e.code;
        EXPECT_EQ(a.ProgressiveDebit, 0) << e.code;
    }
    // The parents keep their balances; a mastro defaults to the balance sheet.
    EXPECT_EQ(account("00052").OpeningBalance, 0);
    ASSERT_TRUE(SaveNewAccount(item(ChartLevel::Mastro, QStringLiteral("Attività"))).saved);
    EXPECT_EQ(account("00054").Nature, QStringLiteral("p"));
}

// The cases share one chart and one counter and run in the order listed, so the expected counter
// is a running value and moving a case changes it.
TEST_F(NewAccount, RefusalsWriteNothingAndOnlyAReservedContoUsesUpANumber)
{
    struct Case {
        NewAccountInput input;
        const char* message;
        NewAccountFault fault;
        // The counter's value after the case, not its increase. The first five refusals come
        // before a number is taken and leave 50; the two reserved conti are refused after it,
        // giving 51 and then 52.
        int counter;
    };
    const Case cases[] = {
        {item(ChartLevel::Sottoconto, "Iva vendite", "Ricavi diversi"), "Descrizione già registrata", NewAccountFault::Description, 50},
        // The name is looked up as it is stored: blanks around it do not make it new.
        {item(ChartLevel::Sottoconto, " Iva vendite ", "Ricavi diversi"), "Descrizione già registrata", NewAccountFault::Description, 50},
        {item(ChartLevel::Conto, ""), "Non è stato associato nessun mastro", NewAccountFault::Parent, 50},
        {item(ChartLevel::Sottoconto, "Cassa"), "Non è stato associato nessun conto", NewAccountFault::Parent, 50},
        {item(ChartLevel::Mastro, "   "), "Non è stata inserita nessuna descrizione", NewAccountFault::Description, 50},
        {item(ChartLevel::Sottoconto, "Rossi", "Crediti clienti"), "Il conto selezionato è riservato ai clienti", NewAccountFault::Parent, 51},
        {item(ChartLevel::Sottoconto, "Verdi", "Debiti verso fornitori"), "Il conto selezionato è riservato ai fornitori", NewAccountFault::Parent, 52},
    };
    const QStringList before = codes();
    for (const Case& c : cases) {
        // Emptied per case so that the size check below sees this refusal's message alone. The
        // beeps are not reset, which is why they are compared with the number of cases after the
        // loop.
        messages.shown.clear();
        const NewAccountResult result = SaveNewAccount(c.input);
        EXPECT_FALSE(result.saved) << c.message;
        EXPECT_EQ(result.fault, c.fault) << c.message;
        ASSERT_EQ(messages.shown.size(), 1u) << c.message;
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.shown[0].style, 48);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Errore"));
        EXPECT_EQ(ChosenCompany::counterValue("conto"), c.counter) << c.message;
    }
    EXPECT_EQ(messages.beeps, int(std::size(cases)));
    EXPECT_EQ(codes(), before);
}

// Two messages are expected, in this order: the failed read of the parent, then the same refusal
// as for an absent parent. The counter stays at 50 because the refusal comes before a number is
// taken.
TEST_F(NewAccount, AParentThatCanNoLongerBeReadRefusesAsIfNoneWereChosen)
{
    messages.shown.clear();
    const NewAccountResult result = SaveNewAccount(item(ChartLevel::Conto, "Banche", "Mastro cancellato"));
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.fault, NewAccountFault::Parent);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Errore:  1\rOperazione: lettura dati\rArchivio: piano conti\rPosizione:  193"));
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Non è stato associato nessun mastro"));
    EXPECT_EQ(ChosenCompany::counterValue("conto"), 50);
    // The chart starts with 16 items, so this size means that nothing was added.
    EXPECT_EQ(codes().size(), 16);
}

TEST_F(NewAccount, ACounterAt99999RefusesWithNothingWritten)
{
    // The counter holds the last number used, not the next one: 99998 makes the following save
    // take 99999, the highest code that fits five digits.
    ASSERT_TRUE(ChosenCompany::putCounter("conto", 99998));
    ASSERT_TRUE(SaveNewAccount(item(ChartLevel::Mastro, "Ultimo")).saved);
    EXPECT_EQ(account("99999").Name, QStringLiteral("Ultimo"));
    const NewAccountResult result = SaveNewAccount(item(ChartLevel::Mastro, "Oltre"));
    EXPECT_FALSE(result.saved);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Il contatore dei conti è arrivato a 99999: non si possono registrare altri conti"));
    // The refused save must leave the counter where it is; a step to 100000 would no longer fit
    // the five-digit codes or the sort key made of them.
    EXPECT_EQ(ChosenCompany::counterValue("conto"), 99999);
    EXPECT_EQ(codes().size(), 17);
}

TEST_F(NewAccount, AFailedInsertIsReportedAndNotTakenForASave)
{
    // Occupies the code the counter will hand out next, 50 + 1, so that the insert meets an
    // existing key.
    putAccount("00051", "Occupato", "s", "p", "000010000500051");
    const NewAccountResult result = SaveNewAccount(item(ChartLevel::Mastro, "Nuovo"));
    EXPECT_FALSE(result.saved);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Errore:  2\rOperazione: registrazione dati\rArchivio: piano conti\rPosizione:  194"));
    // The record already there must survive: a new account is inserted, not written over what is
    // stored.
    EXPECT_EQ(account("00051").Name, QStringLiteral("Occupato"));
    EXPECT_EQ(ChosenCompany::counterValue("conto"), 51);  // the number stays used
    // The next save goes on from there.
    EXPECT_EQ(SaveNewAccount(item(ChartLevel::Mastro, "Nuovo")).code, QStringLiteral("00052"));
}

TEST_F(NewAccount, NamesWithAmpersandsAreListedAndFoundAsParents)
{
    ASSERT_TRUE(SaveNewAccount(item(ChartLevel::Mastro, "Soci & amministratori")).saved);
    // Names come back in alphabetical order with a single "&", not doubled, so a listed name can
    // be passed on as a parent just as it is.
    EXPECT_EQ(ChartNamesOfType("m"), (QStringList{"Costi", "Crediti", "Debiti", "Ricavi", "Soci & amministratori"}));
    EXPECT_EQ(ChartNamesOfType("cc"), (QStringList{"Costi diversi", "Crediti clienti", "Debiti verso fornitori",
                                                   "Imposta Valore Aggiunto", "Ricavi diversi"}));
    ASSERT_TRUE(SaveNewAccount(item(ChartLevel::Conto, "Finanziamenti", "Soci & amministratori")).saved);
    EXPECT_EQ(account("00052").MastroCode, QStringLiteral("00051"));
}

// Two copies of the program save the same 200 names at the same time: each name is saved once,
// and every save has a code of its own.
TEST_F(NewAccount, TwoCopiesSavingTheSameNamesSaveEachOnceUnderItsOwnCode)
{
    constexpr int Names = 200;
    // The copy's number is ignored on purpose: both copies use the same names in the same order,
    // so they compete for them throughout.
    const int failed = RunInCopies(2, [](int) {
        // Each copy opens the chart and the counter for itself; a failed open returns false and
        // shows up in the count checked below.
        if (VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle) != 0
            || VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle) != 0)
            return false;
        // The results are dropped because refusals are expected: of 400 attempts, 200 must fail as
        // duplicates. What counts is the stored chart, read back afterwards.
        for (int i = 0; i < Names; ++i)
            SaveNewAccount(item(ChartLevel::Sottoconto, QStringLiteral("Conto %1").arg(i), QStringLiteral("Costi diversi")));
        return true;
    });
    EXPECT_EQ(failed, 0);

    std::set<QString> names;
    std::set<QString> numbers;
    AccountRecord record;
    QString indexKey, code;
    VmxBOF(AccountArchive.Handle, 0);
    while (VmxGet(AccountArchive.Handle, 0, ReadMode::Next, QString(), indexKey, code, record) == 0) {
        // Skips the accounts present before the test. Comparing text works as comparing numbers
        // because the codes are zero-padded to five digits.
        if (code > QLatin1String("00050")) {
            // insert reports false for a name already seen, so an account saved by both copies
            // fails here under its own name.
            EXPECT_TRUE(names.insert(record.Name).second) << record.Name.toStdString();
            numbers.insert(code);
        }
    }
    EXPECT_EQ(names.size(), std::size_t(Names));
    EXPECT_EQ(numbers.size(), std::size_t(Names));
    // 50 + 200 = 250: the copy that loses a name must be refused before it takes a number, or the
    // counter would end higher.
    EXPECT_EQ(ChosenCompany::counterValue("conto"), 50 + Names);
}

} // namespace
