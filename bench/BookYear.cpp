/*
 * Builds a made-up year of accounts and entries from plain index numbers and stores it twice, once
 * through the Vmx archive calls and once in a SQLite file. `account()` and `entry()` depend only
 * on their index, so `writeArchives()` and `writeRaw()` each run them afresh and still get the
 * same rows under the same keys. The constructor sets the global run values, writes the archives,
 * then the raw file, whose connection stays open for the object's life. `use()` points the globals
 * back at these books, and `RunBookYear()` keeps the one shared instance.
 */
#include "BookYear.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/money/Money.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

// `entry()` starts from its own QDate in 2011 and spreads over 365 days, so a change of year must
// be made in both places.
const QString Year = QStringLiteral("2011");

// The chart: blocks of 50 accounts, a mastro, a conto and 48 sub-accounts; the sub-accounts of the
// first block are customers, of the second suppliers, of the others plain accounts.
constexpr int SubAccountsPerBlock = 48;
// 1,000 accounts make 20 blocks, so 960 sub-accounts: 0 to 47 are customers, 48 to 95 suppliers,
// 96 to 99 the four fixed accounts, and 100 to 959 the 860 revenues and costs.
constexpr int SubAccounts = BookYear::Accounts / 50 * SubAccountsPerBlock;
constexpr int Customers = SubAccountsPerBlock;
constexpr int Suppliers = SubAccountsPerBlock;
// Sub-accounts by their number among all of them: the customers, the suppliers, then these four,
// then the revenues and costs.
constexpr int SalesVat = Customers + Suppliers;
constexpr int PurchasesVat = SalesVat + 1;
constexpr int TakingsVat = SalesVat + 2;
constexpr int Cash = SalesVat + 3;
constexpr int FirstRevenueOrCost = SalesVat + 4;
constexpr int RevenuesAndCosts = SubAccounts - FirstRevenueOrCost;

// Account 0 is "00100" and account 999 is "01099"; the fixed width makes text order the same as
// number order.
QString code(int account)
{
    return QStringLiteral("%1").arg(100 + account, 5, 10, QChar(u'0'));
}
// Skips the two heading accounts at the start of each block: sub-account 47 is account 49,
// "00149", and sub-account 48 is account 52, "00152".
QString subAccount(int n)
{
    return code(n / SubAccountsPerBlock * 50 + 2 + n % SubAccountsPerBlock);
}

// Works out level, name and keys from the account's position in its block, with no state between
// calls, so it can be run again for the raw side.
AccountRecord account(int i)
{
    AccountRecord a;
    const int block = i / 50, inBlock = i % 50;
    const QString mastro = code(block * 50), conto = code(block * 50 + 1), own = code(i);
    a.Level = inBlock == 0 ? QStringLiteral("m") : inBlock == 1 ? QStringLiteral("cc")
        : block == 0        ? QStringLiteral("c")
        : block == 1        ? QStringLiteral("f")
                            : QStringLiteral("s");
    // The inverse of `subAccount()`: account 102 is place 2 of block 2, so n is 96, the sales VAT
    // account. It means something only from place 2 on, which is why the name tests the headings
    // first.
    const int n = block * SubAccountsPerBlock + inBlock - 2;
    a.Name = inBlock < 2       ? QStringLiteral("Raggruppamento ") + own
        : block == 0          ? QStringLiteral("Cliente ") + own
        : block == 1          ? QStringLiteral("Fornitore ") + own
        : n == SalesVat       ? QStringLiteral("Iva vendite")
        : n == PurchasesVat   ? QStringLiteral("Iva acquisti")
        : n == TakingsVat     ? QStringLiteral("Iva corrispettivi")
        : n == Cash           ? QStringLiteral("Cassa")
                              : QStringLiteral("Conto di ricavo o costo ") + own;
    a.MastroCode = mastro;
    // A mastro has no conto above it, so its code stays empty; a conto carries its own code here.
    a.ContoCode = inBlock == 0 ? QString() : conto;
    a.Nature = block % 2 ? QStringLiteral("e") : QStringLiteral("p");
    // All three forms are 15 characters long. The zeros sort a mastro before its conto, and the
    // conto before its sub-accounts, so reading by this key gives each heading ahead of what
    // belongs to it.
    a.SortKey = inBlock == 0 ? mastro + QStringLiteral("0000000000") : inBlock == 1 ? mastro + conto + QStringLiteral("00000") : mastro + conto + own;
    // Only the first letter of the level is taken, so a conto ("cc") gets the same "c" as a
    // customer. The group tag below compares the whole level and puts the conto under "ss".
    a.TypeTaggedName = a.Level.left(1) + a.Name;
    a.GroupTaggedName = (a.Level == QLatin1String("c") || a.Level == QLatin1String("f") ? QStringLiteral("cf") : QStringLiteral("ss")) + a.Name;
    return a;
}

// One entry of the year with its register lines.
struct Entry {
    std::vector<JournalLineRecord> lines;
    std::vector<SalesVatRecord> sales;
    std::vector<PurchaseVatRecord> purchases;
    std::vector<ReceiptsVatRecord> takings;
};

// Makes entry `e` (from 0) complete: four journal lines that balance, and two register lines, one
// per VAT rate, in just one of the three vectors.
Entry entry(int e)
{
    // The date never goes back as `e` grows: entries 0 to 136 fall on 1 January, and entry 49,999
    // gives day 364, which is 31 December.
    const QDate date = QDate(2011, 1, 1).addDays(qint64(e) * 365 / BookYear::Entries);
    const QString ymd = date.toString(QStringLiteral("yyyyMMdd"));
    const QString dmy = date.toString(QStringLiteral("dd/MM/yyyy"));
    const QString month = date.toString(QStringLiteral("MM"));
    const int kind = e % 3;
    // Each kind counts its own documents from 1: entries 0, 1 and 2 are each number 1 of their
    // register, and entry 3 is sales invoice 2.
    const int number = e / 3 + 1;  // of the document in its register
    const QString five = QStringLiteral("%1").arg(number, 5, 10, QChar(u'0'));
    // Amounts are built in whole cents, so the sums below are exact. Entry 0 has 100.00 at 22 %
    // and 50.00 at 10 %, with VAT of 22.00 and 5.00 and a total of 177.00.
    const Money taxable[2] = {Money::fromCents(10000 + (e % 997) * 100 + e % 100), Money::fromCents(5000 + (e % 389) * 100)};
    const double rates[2] = {22, 10};
    const Money vat[2] = {VatAmount(taxable[0], rates[0]), VatAmount(taxable[1], rates[1])};
    const Money total = taxable[0] + taxable[1] + vat[0] + vat[1];
    // Since 48 is a multiple of 3 and `kind` is `e % 3`, sales reach every third customer (0, 3, 6
    // and so on) and purchases every third supplier, 16 of each.
    const QString party = kind == 0 ? subAccount(e % Customers) : kind == 1 ? subAccount(Customers + e % Suppliers) : subAccount(Cash);
    const QString vatAccount = subAccount(kind == 0 ? SalesVat : kind == 1 ? PurchasesVat : TakingsVat);
    const QString description = kind == 0 ? QStringLiteral("Fattura vendita n. ") + QString::number(number)
        : kind == 1                       ? QStringLiteral("Fattura acquisto prot. ") + QString::number(number)
                                          : QStringLiteral("Corrispettivi del ") + dmy;
    Entry made;
    // The party, two revenues or costs, the VAT; purchases the other way round.
    const QString codes[4] = {party, subAccount(FirstRevenueOrCost + (e * 7) % RevenuesAndCosts),
                              subAccount(FirstRevenueOrCost + (e * 7 + 1) % RevenuesAndCosts), vatAccount};
    // The first amount is the sum of the other three, and the order matches `codes`. Both must
    // stay so for the entry to balance.
    const Money amounts[4] = {total, taxable[0], taxable[1], vat[0] + vat[1]};
    for (int l = 0; l < BookYear::LinesPerEntry; ++l) {
        JournalLineRecord line;
        line.RegistrationDate = ymd;
        line.DocumentNumber = QStringLiteral("%1").arg(number, 6, 10, QChar(u'0'));
        line.DocumentDate = ymd;
        line.VatProtocol = kind == 1 ? five : QString();
        line.AccountCode = codes[l];
        // The party's line stands on one side and the other three on the opposite one: debit for
        // customers and cash, credit for suppliers.
        const bool debit = (l == 0) != (kind == 1);
        (debit ? line.Debit : line.Credit) = amounts[l].toDouble();
        line.EntryNumber = QString::number(e * BookYear::LinesPerEntry + 1);
        line.Description = description;
        // These joined keys repeat fields set above, so they must come after them. The dates in
        // them are yyyyMMdd, which makes text order the order of time.
        line.OpenItemReference = line.AccountCode + line.DocumentDate + line.DocumentNumber;
        line.AccountCardKey = line.AccountCode + line.RegistrationDate;
        line.JournalBookKey = line.RegistrationDate + line.DocumentNumber;
        line.EntryKind = kind == 0 ? QStringLiteral("fv") : kind == 1 ? QStringLiteral("fa") : QStringLiteral("co");
        line.VatRegister = QStringLiteral("1");
        made.lines.push_back(line);
    }
    // One register line per rate. Both lines of a document share its number and its joined
    // register key, so only the record key tells them apart.
    for (int v = 0; v < 2; ++v) {
        const QString vatCode = QString::number(int(rates[v]));
        const QString rate = u' ' + vatCode;
        if (kind == 0) {
            SalesVatRecord r;
            r.Month = month;
            r.DocumentNumber = five;
            r.DocumentDate = dmy;
            r.CustomerCode = party;
            r.TaxableAmount = taxable[v].toDouble();
            r.VatCode = vatCode;
            r.VatRate = rate;
            r.VatAmount = vat[v].toDouble();
            r.VatRegister = QStringLiteral("1");
            r.RegisterAndNumber = QStringLiteral("1") + five;
            r.RegistrationDate = dmy;
            made.sales.push_back(r);
        } else if (kind == 1) {
            PurchaseVatRecord r;
            r.Month = month;
            r.Protocol = five;
            r.DocumentNumber = QStringLiteral("%1").arg(number, 6, 10, QChar(u'0'));
            r.DocumentDate = dmy;
            r.SupplierCode = party;
            r.TaxableAmount = taxable[v].toDouble();
            r.VatCode = vatCode;
            r.VatRate = rate;
            r.VatAmount = vat[v].toDouble();
            r.VatRegister = QStringLiteral("1");
            r.RegisterAndProtocol = QStringLiteral("1") + five;
            r.RegistrationDate = dmy;
            made.purchases.push_back(r);
        } else {
            ReceiptsVatRecord r;
            r.Month = month;
            r.TakingsNumber = five;
            // Unlike the two invoice registers, which hold dd/MM/yyyy, the takings keep a date
            // that sorts by time; the raw table has an index on it.
            r.Date = ymd;
            r.AmountWithVat = (taxable[v] + vat[v]).toDouble();
            r.VatCode = vatCode;
            r.VatRate = rate;
            r.VatAmount = vat[v].toDouble();
            r.VatRegister = QStringLiteral("1");
            r.RegisterAndNumber = QStringLiteral("1") + five;
            made.takings.push_back(r);
        }
    }
    return made;
}

// Sets program-wide variables, so the last books to call it win. It has to run before archive
// names are made, since `ArchiveFullName()` is given only the definition. `folder` must end in a
// slash.
void setRunValues(const QString& folder)
{
    DataPath = folder;
    CompanyCode = QStringLiteral("AB");
    CurrentYear = Year;
    YearDateMask = QStringLiteral("__/__/") + Year;
    CompanyArchive.Read.Name = QStringLiteral("Azienda di prova");
    CompanyArchive.Read.Address = QStringLiteral("Via Roma 1");
    CompanyArchive.Read.Town = QStringLiteral("Forlì");
    CompanyArchive.Read.VatNumber = QStringLiteral("01234567890");
}

// Binds texts and numbers to the statement's places in order, steps and resets it.
class RawInsert {
public:
    // The object owns its statement, and must be gone before the connection is closed, because
    // `sqlite3_close()` refuses while a statement is still open.
    RawInsert(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr); }
    ~RawInsert() { sqlite3_finalize(m_statement); }
    RawInsert& text(const QString& value)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the UTF-8 array is
        // gone before `step()` runs. An empty string is stored as empty text, not as NULL.
        sqlite3_bind_text(m_statement, ++m_place, value.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    RawInsert& number(double value)
    {
        sqlite3_bind_double(m_statement, ++m_place, value);
        return *this;
    }
    void step()
    {
        if (sqlite3_step(m_statement) != SQLITE_DONE)
            std::fprintf(stderr, "the raw fixture was not written\n");
        // A reset keeps the old bindings, so each row must bind all its places again, or it would
        // repeat values of the row before.
        sqlite3_reset(m_statement);
        m_place = 0;
    }

private:
    sqlite3_stmt* m_statement = nullptr;
    int m_place = 0;
};

} // namespace

// The slash is added once here because later paths are made by plain joining. The folder should
// hold no "raw.db" yet, as CREATE TABLE fails on a table that exists.
BookYear::BookYear(const QString& folder) : m_folder(folder.endsWith(u'/') ? folder : folder + u'/')
{
    QDir().mkpath(m_folder);
    setRunValues(m_folder);
    writeArchives();
    writeRaw();
}

// Closes the raw connection only; archives that `use()` opened stay open in their program-wide
// slots.
BookYear::~BookYear()
{
    sqlite3_close(m_raw);
}

void BookYear::writeArchives() const
{
    const ArchiveDefinition archives[] = {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                                          ArchiveDefs::SalesVatRegister, ArchiveDefs::PurchaseVatRegister, ArchiveDefs::ReceiptsVatRegister};
    ArchiveHandle handles[6] = {};
    for (int i = 0; i < 6; ++i) {
        CreateArchive(ArchiveFullName(archives[i]), archives[i]);
        VmxOpen(ArchiveFullName(archives[i]), 0, 3, handles[i]);
    }
    // Copies the handles under names, so it must come after the opening loop and follow the order
    // of `archives`.
    const auto [chart, counters, journal, sales, purchases, takings] = handles;
    VmxBeginWork();
    for (int i = 0; i < Accounts; ++i)
        VmxPut(chart, code(i), account(i), WriteMode::Insert);
    // The counters run on across entries and are raised before use, so keys start at 1 and each
    // counter ends as the last number given.
    int line = 0, salesLine = 0, purchaseLine = 0, takingsLine = 0;
    for (int e = 0; e < Entries; ++e) {
        const Entry made = entry(e);
        for (const JournalLineRecord& l : made.lines)
            VmxPut(journal, EightDigitKey(++line), l, WriteMode::Insert);
        for (const SalesVatRecord& r : made.sales)
            VmxPut(sales, BlankLedKey(++salesLine), r, WriteMode::Insert);
        for (const PurchaseVatRecord& r : made.purchases)
            VmxPut(purchases, BlankLedKey(++purchaseLine), r, WriteMode::Insert);
        for (const ReceiptsVatRecord& r : made.takings)
            VmxPut(takings, BlankLedKey(++takingsLine), r, WriteMode::Insert);
    }
    // The first four values are the last line numbers written: 200,000 journal lines, 33,334
    // sales, 33,334 purchases and 33,332 takings lines.
    const std::pair<const char*, int> values[] = {{"mc", line},  {"iv", salesLine}, {"ia", purchaseLine}, {"ic", takingsLine},
                                                  {"prot1", Entries / 3}, {"giornale", 0}, {"paggiorn", 0}, {"regiv1", 0},
                                                  {"regia1", 0}};
    for (const auto& [name, value] : values) {
        CounterRecord counter;
        counter.Value = value;
        VmxPut(counters, QLatin1String(name), counter, WriteMode::Insert);
    }
    // A failed commit is only reported on stderr; the handles are still closed and the constructor
    // goes on to the raw file.
    if (VmxCommitWork() != 0)
        std::fprintf(stderr, "the books of the year were not written\n");
    for (ArchiveHandle& handle : handles)
        VmxClose(handle);
}

void BookYear::writeRaw()
{
    sqlite3_open((m_folder + QStringLiteral("raw.db")).toUtf8().constData(), &m_raw);
    sqlite3_exec(m_raw,
                 "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                 "CREATE TABLE accounts(pk TEXT PRIMARY KEY, name TEXT, level TEXT, mastro TEXT, conto TEXT, nature TEXT, sortkey TEXT);"
                 "CREATE INDEX accounts_sortkey ON accounts(sortkey);"
                 "CREATE TABLE mc(pk TEXT PRIMARY KEY, m1 TEXT, m2 TEXT, m3 TEXT, m4 TEXT, m5 TEXT, m6 REAL, m7 REAL,"
                 " m8 TEXT, m9 TEXT, m10 TEXT, m11 TEXT, m12 TEXT, m13 TEXT, m14 TEXT);"
                 "CREATE INDEX mc_m12 ON mc(m12, pk); CREATE INDEX mc_m11 ON mc(m11, pk); CREATE INDEX mc_m8 ON mc(m8, pk);"
                 "CREATE TABLE iv(pk TEXT PRIMARY KEY, m1 TEXT, m2 TEXT, m3 TEXT, m4 TEXT, m5 REAL, m6 TEXT, m7 TEXT, m8 REAL,"
                 " m9 TEXT, m10 TEXT, m11 TEXT);"
                 "CREATE INDEX iv_m10 ON iv(m10, pk);"
                 "CREATE TABLE ia(pk TEXT PRIMARY KEY, m1 TEXT, m2 TEXT, m3 TEXT, m4 TEXT, m5 TEXT, m6 REAL, m7 TEXT, m8 TEXT,"
                 " m9 REAL, m10 TEXT, m11 TEXT, m12 TEXT);"
                 "CREATE INDEX ia_m11 ON ia(m11, pk);"
                 "CREATE TABLE ic(pk TEXT PRIMARY KEY, m1 TEXT, m2 TEXT, m3 TEXT, m4 REAL, m5 TEXT, m6 TEXT, m7 REAL, m9 TEXT,"
                 " m10 TEXT);"
                 "CREATE INDEX ic_m3 ON ic(m3, pk); CREATE INDEX ic_m10 ON ic(m10, pk);"
                 "BEGIN;",
                 nullptr, nullptr, nullptr);
    {
        // The inner block ends the life of the five statements before COMMIT. Values are bound by
        // place, so each chain below must follow the column order of its CREATE TABLE.
        RawInsert accounts(m_raw, "INSERT INTO accounts VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        RawInsert mc(m_raw, "INSERT INTO mc VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
        RawInsert iv(m_raw, "INSERT INTO iv VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
        RawInsert ia(m_raw, "INSERT INTO ia VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
        RawInsert ic(m_raw, "INSERT INTO ic VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
        for (int i = 0; i < Accounts; ++i) {
            const AccountRecord a = account(i);
            accounts.text(code(i)).text(a.Name).text(a.Level).text(a.MastroCode).text(a.ContoCode).text(a.Nature).text(a.SortKey).step();
        }
        // Numbered just as in `writeArchives()`, so a row has the same key on both sides.
        int line = 0, salesLine = 0, purchaseLine = 0, takingsLine = 0;
        for (int e = 0; e < Entries; ++e) {
            const Entry made = entry(e);
            for (const JournalLineRecord& l : made.lines)
                mc.text(EightDigitKey(++line)).text(l.RegistrationDate).text(l.DocumentNumber).text(l.DocumentDate).text(l.VatProtocol)
                    .text(l.AccountCode).number(l.Debit).number(l.Credit).text(l.EntryNumber).text(l.Description)
                    .text(l.OpenItemReference).text(l.AccountCardKey).text(l.JournalBookKey).text(l.EntryKind).text(l.VatRegister).step();
            for (const SalesVatRecord& r : made.sales)
                iv.text(BlankLedKey(++salesLine)).text(r.Month).text(r.DocumentNumber).text(r.DocumentDate).text(r.CustomerCode)
                    .number(r.TaxableAmount).text(r.VatCode).text(r.VatRate).number(r.VatAmount).text(r.VatRegister)
                    .text(r.RegisterAndNumber).text(r.RegistrationDate).step();
            for (const PurchaseVatRecord& r : made.purchases)
                ia.text(BlankLedKey(++purchaseLine)).text(r.Month).text(r.Protocol).text(r.DocumentNumber).text(r.DocumentDate)
                    .text(r.SupplierCode).number(r.TaxableAmount).text(r.VatCode).text(r.VatRate).number(r.VatAmount)
                    .text(r.VatRegister).text(r.RegisterAndProtocol).text(r.RegistrationDate).step();
            for (const ReceiptsVatRecord& r : made.takings)
                ic.text(BlankLedKey(++takingsLine)).text(r.Month).text(r.TakingsNumber).text(r.Date).number(r.AmountWithVat)
                    .text(r.VatCode).text(r.VatRate).number(r.VatAmount).text(r.VatRegister).text(r.RegisterAndNumber).step();
        }
    }
    sqlite3_exec(m_raw, "COMMIT", nullptr, nullptr, nullptr);
}

// Can be called again, and after other books were in use: a slot that holds an open handle is
// closed before it is opened on this folder.
void BookYear::use() const
{
    setRunValues(m_folder);
    for (const ArchiveDefinition& archive : {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive}) {
        // A reference, so that the new handle lands in the program-wide slot itself.
        ArchiveHandle& handle = CatalogueEntry(archive).handle;
        if (handle != 0)
            VmxClose(handle);
        VmxOpen(ArchiveFullName(archive), 0, 3, handle);
    }
}

// `benchmark` counts only in the first call; later calls return the same books whatever name they
// pass.
BookYear& RunBookYear(const QString& benchmark)
{
    const QString pattern = QStringLiteral("/bench-") + benchmark + QStringLiteral("-XXXXXX");
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") + pattern
                                                                                : QDir::currentPath() + pattern);
    // Declared after `dir`, so it is destroyed first and the SQLite file is closed before the
    // folder is removed.
    static BookYear year(dir.path());
    return year;
}
