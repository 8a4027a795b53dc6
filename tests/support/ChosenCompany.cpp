/*
 * Puts a company and year into the program-wide values and opens the chart and the counters into
 * their global slots, so that a test can fill and read them as the program would. The constructor
 * creates the archives asked for and opens the two slots; the destructor undoes the choice. The
 * put and read methods are static and work on those slots, so they need a living object.
 */
#include "support/ChosenCompany.h"

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"

ChosenCompany::ChosenCompany(const QString& company, const QString& year, std::initializer_list<ArchiveDefinition> created)
{
    // Set before any archive name is built: ArchiveFullName gets just the definition, so a name
    // that depends on company or year must take them from here.
    CompanyCode = company;
    CurrentYear = year;
    for (const ArchiveDefinition& archive : created)
        CreateArchive(ArchiveFullName(archive), archive);
    VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle);
    VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle);
}

ChosenCompany::~ChosenCompany()
{
    // A zero handle marks a slot that is not open, so there is nothing to close.
    if (AccountArchive.Handle)
        VmxClose(AccountArchive.Handle);
    if (CounterArchive.Handle)
        VmxClose(CounterArchive.Handle);
    CompanyCode.clear();
    CurrentYear.clear();
}

bool ChosenCompany::putAccount(const QString& code, const QString& level, const QString& mastro, const QString& conto,
                               double opening, double debit, double credit)
{
    AccountRecord account;
    account.Name = QStringLiteral("Conto ") + code;
    account.Level = level;
    account.MastroCode = mastro;
    account.ContoCode = conto;
    account.OpeningBalance = opening;
    account.ProgressiveDebit = debit;
    account.ProgressiveCredit = credit;
    // Debit raises the balance and credit lowers it: opening 100, debit 50 and credit 30 close at
    // 120.
    account.ClosingBalance = opening + debit - credit;
    return VmxPut(AccountArchive.Handle, code, account, WriteMode::Write) == ArchiveStatus::Ok;
}

bool ChosenCompany::putPostingChart()
{
    // The && chain stops at the first failure, so the later accounts and counters are then not
    // written.
    bool put = putAccount("00001", "m", "00001", "") && putAccount("00002", "m", "00002", "")
        && putAccount("00010", "cc", "00001", "00010") && putAccount("00020", "cc", "00002", "00020");
    for (const char* code : {"00101", "00102"})
        put = put && putAccount(QLatin1String(code), "s", "00001", "00010");
    for (const char* code : {"00103", "00104"})
        put = put && putAccount(QLatin1String(code), "s", "00002", "00020");
    return put && putCounter("mc", 0) && putCounter("dati", 0);
}

bool ChosenCompany::putCounter(const QString& name, int value, const QString& text)
{
    CounterRecord counter;
    counter.Value = value;
    counter.Text = text;
    return VmxPut(CounterArchive.Handle, name, counter, WriteMode::Write) == ArchiveStatus::Ok;
}

QString ChosenCompany::counterText(const QString& name)
{
    CounterRecord counter;
    QString indexKey, primaryKey;
    if (VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, name, indexKey, primaryKey, counter) != ArchiveStatus::Ok)
        return QStringLiteral("none");
    return counter.Text;
}

int ChosenCompany::counterValue(const QString& name)
{
    CounterRecord counter;
    QString indexKey, primaryKey;
    if (VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, name, indexKey, primaryKey, counter) != ArchiveStatus::Ok)
        return -1;
    return counter.Value;
}
