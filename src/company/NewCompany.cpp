#include "company/NewCompany.h"

#include "company/CompanyCodes.h"
#include "company/WholeCompanyCreation.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/isam/ArchiveCall.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"

namespace {

constexpr int MaxCompanies = 100;
constexpr int FirstYear = 1990;
constexpr int LastYear = 2050;

// Not a company code: locking it serialises creations between copies of the program.
const QString CreationLockKey = QStringLiteral("##");

// Where the creation's calls are reported.
constexpr ArchiveCallSite StoreNewCompany = CallSite(ArchiveOperation::Write, ArchiveDefs::CompanyArchive, 654);

// The chosen company's year archives, closed while the new company's archives are made and
// opened again after, when a company is chosen: each with the positions of its close and reopening.
struct SetAside {
    const ArchiveDefinition& archive;
    int closePosition;
    int reopenPosition;
};
constexpr SetAside setAside[] = {
    {ArchiveDefs::AccountArchive, 655, 770},
    {ArchiveDefs::CounterArchive, 656, 771},
    {ArchiveDefs::YearStatusArchive, 657, 772},
};

class CreationLock {
public:
    CreationLock()
    {
        WaitForRecordLock(CompanyArchive.Handle, CreationLockKey);
    }
    ~CreationLock() { VmxUnlock(CompanyArchive.Handle, CreationLockKey); }
    CreationLock(const CreationLock&) = delete;
    CreationLock& operator=(const CreationLock&) = delete;
};

// Calls `visit(code, record)` for the company list's records in code order until it returns true.
template <class Visit>
void scanInCodeOrder(Visit visit)
{
    CompanyRecord record;
    QString indexKey, code;
    LastArchiveStatus = VmxBOF(CompanyArchive.Handle, 0);
    while (LastArchiveStatus == ArchiveStatus::Ok) {
        LastArchiveStatus = VmxGet(CompanyArchive.Handle, 0, ReadMode::Next, QString(), indexKey, code, record);
        if (LastArchiveStatus == ArchiveStatus::Ok && visit(code, record))
            return;
    }
}

int namedCompanies()
{
    int count = 0;
    scanInCodeOrder([&](const QString&, const CompanyRecord& record) {
        count += record.Name.isEmpty() ? 0 : 1;
        return false;
    });
    return count;
}

bool nameTaken(const QString& name)
{
    CompanyRecord record;
    QString indexKey, code;
    LastArchiveStatus = VmxGet(CompanyArchive.Handle, 1, ReadMode::Equal, name, indexKey, code, record);
    return LastArchiveStatus == ArchiveStatus::Ok;
}

// A code never used comes first; a code left by a deleted company only when none is left. A code
// whose archives still lie on disk is never given out: its records would be erased.
QString freeCode()
{
    const QSet<QString> occupied = CodesWithArchivesOnDisk();
    QString found;
    for (const bool neverUsedOnly : {true, false}) {
        scanInCodeOrder([&](const QString& code, const CompanyRecord& record) {
            // A key that is not a company code (a damaged list) must never name archives.
            if (!IsCompanyCode(code) || !record.Name.isEmpty() || (neverUsedOnly && record.CodeUsed != 0)
                || occupied.contains(code))
                return false;
            found = code;
            return true;
        });
        if (!found.isEmpty())
            break;
    }
    return found;
}

void refuse(const QString& text, const QString& title)
{
    Beep();
    ShowMessage(text, MessageStyle::Exclamation, title);
}

// The checks of the company list; the code the new company is to get, or the refusal.
NewCompanyOutcome chooseCode(const NewCompanyInput& input, const CompanyCreationWay& way, QString& code)
{
    if (namedCompanies() >= MaxCompanies) {
        refuse(QStringLiteral("Non si possono aprire più di 100 aziende"), QString());
        return NewCompanyOutcome::TooManyCompanies;
    }
    if (nameTaken(input.name)) {
        refuse(way.nameTaken, QStringLiteral("Errore"));
        return NewCompanyOutcome::NameTaken;
    }
    code = freeCode();
    if (code.isEmpty()) {
        refuse(QStringLiteral("Nessun codice azienda libero: l'archivio delle aziende è danneggiato"),
               QStringLiteral("Errore"));
        return NewCompanyOutcome::NoFreeCode;
    }
    return NewCompanyOutcome::Created;
}

// The company's record, written when every archive is in place (inside the creation's unit of work).
bool writeCompanyRecord(const NewCompanyInput& input, const QString& password, const QString& code)
{
    CompanyRecord& record = CompanyArchive.Write;
    record.Name = input.name;
    record.Address = input.address;
    record.Town = input.town;
    record.VatNumber = input.vatNumber;
    record.CodeUsed = 1;
    record.Active = 1;
    record.Password = password;
    return ArchiveCall(StoreNewCompany, VmxPut(CompanyArchive.Handle, code, record, WriteMode::Replace)) == ArchiveStatus::Ok;
}

} // namespace

int TypedYearValue(const QString& text)
{
    qsizetype digits = 0;
    while (digits < text.size() && digits < 9 && text.at(digits).isDigit())
        ++digits;
    return text.left(digits).toInt();
}

NewCompanyOutcome CreateNewCompany(const NewCompanyInput& input, const std::function<void()>& creating,
                                   const std::function<void()>& step)
{
    return CreateCompanyBy({.nameMissing = QStringLiteral("La ragione sociale non è stata inserita"),
                            .nameTaken = QStringLiteral("Archivi già creati"),
                            .password = QString(),
                            .makeArchives = CreateCompanyArchives},
                           input, creating, step);
}

NewCompanyOutcome CreateCompanyBy(const CompanyCreationWay& way, const NewCompanyInput& input,
                                  const std::function<void()>& creating, const std::function<void()>& step)
{
    const int year = TypedYearValue(input.year);
    if (year < FirstYear || year > LastYear) {
        Beep();
        return NewCompanyOutcome::YearRefused;
    }
    // A name of blanks only would be one key with the free codes in the name index: such a
    // company could never be chosen.
    if (input.name.trimmed().isEmpty()) {
        refuse(way.nameMissing, QStringLiteral("Errore"));
        return NewCompanyOutcome::NameMissing;
    }
    CreationLock lock;
    CleanUpInterruptedCreations();
    QString code;
    const NewCompanyOutcome chosen = chooseCode(input, way, code);
    if (chosen != NewCompanyOutcome::Created)
        return chosen;

    const bool companyChosen = !CompanyCode.isEmpty();
    for (const SetAside& year : setAside)
        CloseArchive(year.archive, year.closePosition);
    if (creating)
        creating();
    const bool created =
        way.makeArchives(code, input.year, [&] { return writeCompanyRecord(input, way.password, code); }, step);
    if (companyChosen) {
        for (const SetAside& year : setAside)
            OpenArchive(year.archive, year.reopenPosition);
        QString indexKey, primaryKey;
        LastArchiveStatus = VmxGet(CompanyArchive.Handle, 0, ReadMode::Equal, CompanyCode, indexKey, primaryKey,
                                   CompanyArchive.Read);
    }
    return created ? NewCompanyOutcome::Created : NewCompanyOutcome::Failed;
}
