/*
 * Drives RegisterParty from the form's data to the stored account and checks three results: the
 * outcome and code it returns, the records left in the chart, and the messages shown to the user.
 * The cases build on one starting state, a chart of 16 accounts with the counter "conto" at 50, so
 * the first code given is 00051 and later totals are counted from there. Codes are drawn in
 * sequence, so the order of registrations inside a test decides which code each expectation names.
 * The last cases run several copies of the program on the same archives and look at the combined
 * result afterwards.
 */
#include "accounts/ChartFixture.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/counters/Counters.h"
#include "parties/PartyRegistration.h"
#include "support/ProgramCopies.h"

#include <set>

namespace {

using Registration = ChartFixture;

// Leaves the other fields at their defaults. The birth date is then empty, which a supplier may
// have, so only the name can decide the outcome.
PartyData named(const QString& name)
{
    PartyData data;
    data.name = name;
    return data;
}

PartyData everyField()
{
    PartyData data;
    // The blank at the end and the "&" show that the name is neither trimmed nor escaped, in the
    // record or behind its tags.
    data.name = QStringLiteral("Rossi & Figli Srl ");
    data.nameLine2 = QStringLiteral("Divisione ricambi");
    data.address = QStringLiteral("Via Roma 1");
    data.town = QStringLiteral("Milano");
    data.province = QStringLiteral("MI");
    data.postalCode = QStringLiteral("20100");
    data.vatNumber = QStringLiteral("12345678901");
    data.taxCode = QStringLiteral("RSSMRA80A01F205X");
    data.telephone = QStringLiteral("02 123456");
    data.fax = QStringLiteral("02 654321");
    data.mobilePhone = QStringLiteral("333 1234567");
    data.email = QStringLiteral("ufficio@rossiefigli.example.com");
    data.paymentTerms = QStringLiteral("Rimessa diretta 30 gg");
    // 1234.5 has an exact binary form, so the balances can be compared with EXPECT_EQ without a
    // tolerance.
    data.openingBalance = 1234.5;
    data.notes = QStringLiteral("{\\rtf1 nota}");
    data.birthDate = QStringLiteral("01/02/1970");
    data.birthTown = QStringLiteral("Pavia");
    data.birthProvince = QStringLiteral("pv");
    return data;
}

// The counter "conto" numbers customers and suppliers alike; each account hangs under its fixed
// parents with its name behind its tags, and takes its opening balance as its balance.
TEST_F(Registration, ACustomerAndASupplierTakeTheNextCodesUnderTheirFixedParents)
{
    const RegistrationResult customer = RegisterParty(PartyKind::Customer, everyField());
    ASSERT_EQ(customer.outcome, RegistrationOutcome::Saved);
    EXPECT_EQ(customer.code, QStringLiteral("00051"));
    PartyData supplierData = everyField();
    // The name has to change: a second registration under the same one would be refused as
    // NameTaken.
    supplierData.name = QStringLiteral("Bianchi Spa");
    const RegistrationResult supplier = RegisterParty(PartyKind::Supplier, supplierData);
    ASSERT_EQ(supplier.outcome, RegistrationOutcome::Saved);
    EXPECT_EQ(supplier.code, QStringLiteral("00052"));
    // The counter holds the last number given, not the next one: 50 at the start, 52 after two
    // registrations.
    EXPECT_EQ(ChosenCompany::counterValue("conto"), 52);
    EXPECT_TRUE(messages.shown.empty());

    const AccountRecord c = account("00051");
    EXPECT_EQ(PartyDataOf(c).name, QStringLiteral("Rossi & Figli Srl "));  // stored as typed
    EXPECT_EQ(c.Level, QStringLiteral("c"));
    EXPECT_EQ(c.MastroCode, QStringLiteral("00001"));
    EXPECT_EQ(c.ContoCode, QStringLiteral("00005"));
    EXPECT_EQ(c.Nature, QStringLiteral("p"));
    // The sort key joins the two parents' codes and the account's own, five digits each: 00001,
    // 00005, 00051.
    EXPECT_EQ(c.SortKey, QStringLiteral("000010000500051"));
    EXPECT_EQ(c.TypeTaggedName, QStringLiteral("cRossi & Figli Srl "));
    // The group tag "cf" is the same for customers and suppliers, while the type tag above is the
    // account's own level, "c" or "f".
    EXPECT_EQ(c.GroupTaggedName, QStringLiteral("cfRossi & Figli Srl "));
    EXPECT_EQ(c.OpeningBalance, 1234.5);
    EXPECT_EQ(c.ClosingBalance, 1234.5);
    EXPECT_EQ(c.ProgressiveDebit, 0);
    EXPECT_EQ(c.Email, QStringLiteral("ufficio@rossiefigli.example.com"));
    EXPECT_EQ(c.Notes, QStringLiteral("{\\rtf1 nota}"));
    // A customer has no birth data, whatever the fields held.
    EXPECT_TRUE(c.BirthDate.isEmpty() && c.BirthTown.isEmpty() && c.BirthProvince.isEmpty());

    const AccountRecord f = account("00052");
    EXPECT_EQ(f.Level, QStringLiteral("f"));
    EXPECT_EQ(f.MastroCode, QStringLiteral("00002"));
    EXPECT_EQ(f.ContoCode, QStringLiteral("00006"));
    EXPECT_EQ(f.SortKey, QStringLiteral("000020000600052"));
    EXPECT_EQ(f.TypeTaggedName, QStringLiteral("fBianchi Spa"));
    EXPECT_EQ(f.GroupTaggedName, QStringLiteral("cfBianchi Spa"));
    EXPECT_EQ(f.BirthDate, QStringLiteral("01/02/1970"));
    EXPECT_EQ(f.BirthTown, QStringLiteral("Pavia"));
    EXPECT_EQ(f.BirthProvince, QStringLiteral("pv"));
}

TEST_F(Registration, RefusalsWriteNothingAndLeaveTheCounter)
{
    struct Case {
        PartyKind kind;
        PartyData data;
        RegistrationOutcome outcome;
        const char* message;
        const char* title;
    };
    // April has 30 days, so this date has the right form but does not exist.
    PartyData wrongDay = named(QStringLiteral("Verdi Snc"));
    wrongDay.birthDate = QStringLiteral("31/04/1990");
    // One blank of the input mask is left in the month. A half-filled date is refused, unlike a
    // wholly untouched mask, which counts as no date.
    PartyData partDate = named(QStringLiteral("Verdi Snc"));
    partDate.birthDate = QStringLiteral("12/0_/1990");
    // A real calendar date, refused for its year alone.
    PartyData tooOld = named(QStringLiteral("Verdi Snc"));
    tooOld.birthDate = QStringLiteral("01/01/1849");
    const Case cases[] = {
        {PartyKind::Customer, named(QStringLiteral("   ")), RegistrationOutcome::BlankName,
         "Non è stata inserita la ragione sociale", ""},
        {PartyKind::Customer, named(QStringLiteral("Crediti")), RegistrationOutcome::NameTaken, "Già registrato", "Errore"},
        {PartyKind::Supplier, named(QStringLiteral("Iva vendite")), RegistrationOutcome::NameTaken, "Già registrato", "Errore"},
        {PartyKind::Supplier, wrongDay, RegistrationOutcome::BirthDate, "La data inserita non è valida", "Errore"},
        {PartyKind::Supplier, partDate, RegistrationOutcome::BirthDate, "La data inserita non è valida", "Errore"},
        {PartyKind::Supplier, tooOld, RegistrationOutcome::BirthDate, "La data inserita non è valida", "Errore"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the count of one below belongs to this refusal only.
        messages.shown.clear();
        EXPECT_EQ(RegisterParty(c.kind, c.data).outcome, c.outcome) << c.message;
        // Must be an ASSERT: the lines after it index shown[0].
        ASSERT_EQ(messages.shown.size(), 1u) << c.message;
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.shown[0].style, 48);
        EXPECT_EQ(messages.shown[0].title, QString::fromUtf8(c.title));
    }
    EXPECT_EQ(codes().size(), 16);
    // Still 50 after six refusals: the checks come before a number is drawn, so a refusal leaves
    // no gap in the codes.
    EXPECT_EQ(ChosenCompany::counterValue("conto"), 50);
}

TEST_F(Registration, AnEmptyOrUntouchedBirthDateIsStoredEmpty)
{
    for (const QString& typed : {QString(), QStringLiteral("__/__/____")}) {
        // The length of the typed text, 0 or 10, keeps the two names apart; a repeated name would
        // be refused before the date mattered.
        PartyData data = named(QStringLiteral("Fornitore ") + QString::number(typed.size()));
        data.birthDate = typed;
        const RegistrationResult result = RegisterParty(PartyKind::Supplier, data);
        ASSERT_EQ(result.outcome, RegistrationOutcome::Saved);
        EXPECT_EQ(account(result.code).BirthDate, QString());
    }
}

// A code written without the counter is passed over; the number tried stays used.
TEST_F(Registration, ACodeAlreadyInTheChartTakesTheNextNumber)
{
    // Writes the record directly and leaves the counter at 50, so the first number drawn, 51,
    // meets an occupied code.
    putAccount("00051", "Occupato", "s", "p", "000010000500051");
    const RegistrationResult result = RegisterParty(PartyKind::Customer, named(QStringLiteral("Nuovo cliente")));
    EXPECT_EQ(result.outcome, RegistrationOutcome::Saved);
    EXPECT_EQ(result.code, QStringLiteral("00052"));
    EXPECT_EQ(account("00051").Name, QStringLiteral("Occupato"));
    EXPECT_EQ(ChosenCompany::counterValue("conto"), 52);
    EXPECT_TRUE(messages.shown.empty());
}

// Codes have five digits: past 99999 nothing can be numbered, and the user is told so.
TEST_F(Registration, ACounterAt99999RefusesWithAMessage)
{
    // One below the limit, so that the first registration takes the last valid code and the second
    // finds none left.
    ASSERT_TRUE(ChosenCompany::putCounter("conto", 99998));
    EXPECT_EQ(RegisterParty(PartyKind::Customer, named(QStringLiteral("Ultimo"))).code, QStringLiteral("99999"));
    EXPECT_EQ(RegisterParty(PartyKind::Customer, named(QStringLiteral("Oltre"))).outcome, RegistrationOutcome::Refused);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Il contatore dei conti è arrivato a 99999: non si possono registrare altri conti"));
    EXPECT_EQ(ChosenCompany::counterValue("conto"), 99999);
    // The 16 starting accounts and the one that took 99999.
    EXPECT_EQ(codes().size(), 17);
}

class NextYear : public Registration {
protected:
    // Replaces the fixture's SetUp without calling it, so what the test needs from the fixture
    // must already be in place after construction. The archive has to be created before it can be
    // opened.
    void SetUp() override
    {
        ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::AccountArchive, QStringLiteral("AB"), QStringLiteral("2012")),
                                ArchiveDefs::AccountArchive),
                  0);
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive, QStringLiteral("AB"), QStringLiteral("2012")), 0, 3,
                          next),
                  0);
    }
    void TearDown() override { VmxClose(next); }

    // The read's status is dropped: a code that is not there comes back as a record with an empty
    // name, which the test takes as "not copied".
    AccountRecord nextYearAccount(const QString& code)
    {
        AccountRecord record;
        QString indexKey, primaryKey;
        VmxGet(next, 0, ReadMode::Equal, code, indexKey, primaryKey, record);
        return record;
    }

    // Returns void because ASSERT_EQ needs it; a failed write ends this helper, not the calling
    // test.
    void putNextYear(const QString& code, const QString& name)
    {
        AccountRecord record;
        record.Name = name;
        ASSERT_EQ(VmxPut(next, code, record, WriteMode::Write), 0);
    }

    // A handle of its own, apart from AccountArchive.Handle, through which the chosen year's chart
    // is used.
    ArchiveHandle next = 0;
};

// The following year's chart gets the account under the same code, with its opening balance,
// unless it has the name or the code already; nothing is said either way.
TEST_F(NextYear, TheAccountIsCopiedUnlessItsNameOrCodeIsTakenThere)
{
    // 00053 is the code the third registration below will draw, while 00090 lies beyond the codes
    // drawn here, so that record can clash by name only.
    putNextYear(QStringLiteral("00053"), QStringLiteral("Altro conto"));
    putNextYear(QStringLiteral("00090"), QStringLiteral("Già nel nuovo anno"));
    PartyData data = named(QStringLiteral("Copiato"));
    data.openingBalance = 1234.5;
    ASSERT_EQ(RegisterParty(PartyKind::Customer, data).code, QStringLiteral("00051"));
    ASSERT_EQ(RegisterParty(PartyKind::Customer, named(QStringLiteral("Già nel nuovo anno"))).code, QStringLiteral("00052"));
    ASSERT_EQ(RegisterParty(PartyKind::Supplier, named(QStringLiteral("Codice occupato"))).code, QStringLiteral("00053"));
    EXPECT_TRUE(messages.shown.empty());

    const AccountRecord copied = nextYearAccount(QStringLiteral("00051"));
    EXPECT_EQ(copied.Name, QStringLiteral("Copiato"));
    EXPECT_EQ(copied.OpeningBalance, 1234.5);
    EXPECT_EQ(copied.ClosingBalance, 1234.5);
    EXPECT_EQ(copied.SortKey, QStringLiteral("000010000500051"));
    EXPECT_TRUE(nextYearAccount(QStringLiteral("00052")).Name.isEmpty());
    EXPECT_EQ(nextYearAccount(QStringLiteral("00053")).Name, QStringLiteral("Altro conto"));
    // A clash in the following year stops only the copy; the account is still saved in the chosen
    // year.
    EXPECT_EQ(account(QStringLiteral("00053")).Name, QStringLiteral("Codice occupato"));
}

// Each copy calls this first, to have its own handles on the chart and the counter before it
// registers.
bool openChosenChart()
{
    return VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle) == 0
        && VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle) == 0;
}

// Eight copies of the program register 25 customers each at once: every one gets a code of its
// own, and the counter has counted them all.
TEST_F(Registration, CopiesRegisteringAtOnceGetDistinctCodes)
{
    const int failed = RunInCopies(8, [](int copy) {
        if (!openChosenChart())
            return false;
        for (int i = 0; i < 25; ++i) {
            // The copy's number is part of the name, so no two copies compete for one, and any
            // outcome but Saved is a failure.
            if (RegisterParty(PartyKind::Customer, named(QStringLiteral("Cliente %1-%2").arg(copy).arg(i))).outcome
                != RegistrationOutcome::Saved)
                return false;
        }
        return true;
    });
    EXPECT_EQ(failed, 0);
    QStringList all = codes();
    EXPECT_EQ(all.size(), 16 + 200);
    // A set drops repeats, so 216 entries from 216 codes means that no code was given twice.
    EXPECT_EQ(std::set<QString>(all.begin(), all.end()).size(), std::size_t(216));
    // 50 + 8 × 25: no draw was lost between copies and none was wasted.
    EXPECT_EQ(ChosenCompany::counterValue("conto"), 250);
}

// Two copies confirm one name at the same moment: it is stored once, the other copy is refused.
TEST_F(Registration, TwoCopiesRegisteringOneNameStoreItOnce)
{
    const int failed = RunInCopies(2, [](int) {
        if (!openChosenChart())
            return false;
        for (int i = 0; i < 40; ++i)
            RegisterParty(PartyKind::Supplier, named(QStringLiteral("Fornitore %1").arg(i)));
        return true;
    });
    EXPECT_EQ(failed, 0);
    std::set<QString> names;
    AccountRecord record;
    QString indexKey, code;
    // Goes back to the start of index 0, so that the Next reads walk the whole chart; insert gives
    // false in second when a name comes up again.
    VmxBOF(AccountArchive.Handle, 0);
    while (VmxGet(AccountArchive.Handle, 0, ReadMode::Next, QString(), indexKey, code, record) == 0)
        EXPECT_TRUE(names.insert(record.Name).second) << record.Name.toStdString();
    EXPECT_EQ(names.size(), std::size_t(16 + 40));
    // 50 + 40, one number for each name stored.
    EXPECT_EQ(ChosenCompany::counterValue("conto"), 90);  // a refused copy draws no number
}

} // namespace
