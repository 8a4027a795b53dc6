#include "company/CompanyChoice.h"

#include "company/CompanyCodes.h"

#include "core/ProgramFiles.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramRunLock.h"
#include "core/archives/ProgramArchives.h"
#include "core/archives/YearsOnDisk.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/WholeArchives.h"
#include "core/messages/ShowMessage.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Where the opening of the chosen company's archives is reported.
namespace site {
constexpr ArchiveCallSite OpenCounters = CallSite(ArchiveOperation::Open, ArchiveDefs::CounterArchive, 1302);
constexpr int OpenYearStatus = 1304;
constexpr int OpenChart = 1305;
} // namespace site

// A record whose key is not a company code (a damaged or tampered company list) is refused before
// its key can name any archive or log.
bool acceptedCode(const QString& code)
{
    if (IsCompanyCode(code))
        return true;
    Beep();
    ShowMessage(QStringLiteral("Codice azienda non valido nell'archivio delle aziende"), MessageStyle::Exclamation,
                QStringLiteral("Errore"));
    return false;
}

} // namespace

QStringList CompanyNamesInIndexOrder(const QString& leftOut)
{
    QStringList names;
    QString indexKey, primaryKey;
    LastArchiveStatus = VmxBOF(CompanyArchive.Handle, 1);
    while (LastArchiveStatus == ArchiveStatus::Ok) {
        LastArchiveStatus = VmxGet(CompanyArchive.Handle, 1, ReadMode::Next, QString(), indexKey, primaryKey,
                                   CompanyArchive.Read);
        // The list holds a record for every code; a code without a company has no name to offer.
        if (LastArchiveStatus == ArchiveStatus::Ok && !CompanyArchive.Read.Name.isEmpty() && primaryKey != leftOut)
            names.append(CompanyArchive.Read.Name);
    }
    return names;
}

std::optional<QString> FindCompanyByName(const QString& name, int position)
{
    QString indexKey, code;
    const std::int16_t status = ArchiveCall(CallSite(ArchiveOperation::Read, ArchiveDefs::CompanyArchive, position),
                                            VmxGet(CompanyArchive.Handle, 1, ReadMode::Equal, name, indexKey, code, CompanyArchive.Read));
    if (status != ArchiveStatus::Ok || !acceptedCode(code))
        return std::nullopt;
    return code;
}

bool YearArchivesExist(const QString& code, const QString& year)
{
    ArchiveHandle handle = 0;
    LastArchiveStatus = VmxOpen(ArchiveFullName(ArchiveDefs::YearStatusArchive, code, year), 0, 3, handle);
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return false;
    VmxClose(handle);
    return true;
}

QStringList CompanyYears(const QString& code)
{
    QStringList years = YearsOnDisk(ArchiveDefs::YearStatusArchive, code);
    years.removeIf([&](const QString& year) { return !YearArchivesExist(code, year); });
    return years;
}

QString PreferredYear(const QStringList& years, int calendarYear)
{
    const QString current = QString::number(calendarYear);
    if (years.contains(current))
        return current;
    return years.isEmpty() ? QString() : years.last();
}

std::optional<QString> LastCompanyName()
{
    // Only the user's own "www" preselects a company: one another user may have written is not read.
    QFile www;
    if (!OpenConfigFile(www, QStringLiteral("www")))
        return std::nullopt;
    const QByteArray line = www.readLine();
    if (line.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(line).remove(u'\r').remove(u'\n');
}

bool OpenChosenCompany(const QString& name, const QString& year)
{
    // The year becomes part of archive names: only four digits name a year.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    QString indexKey, code;
    LastArchiveStatus = VmxGet(CompanyArchive.Handle, 1, ReadMode::Equal, name, indexKey, code, CompanyArchive.Read);
    if (LastArchiveStatus == ArchiveStatus::Ok && !acceptedCode(code))
        return false;
    // While chosen, the company is held against another copy erasing its archives; one being
    // erased now is not there to open.
    if (LastArchiveStatus != ArchiveStatus::Ok || !fourDigits.match(year).hasMatch() || !YearArchivesExist(code, year)
        || program_run_lock::holdCompany(DataPath, code) == ArchiveStatus::Locked) {
        ShowMessage(QStringLiteral("Archivi azienda non aperti"), MessageStyle::Exclamation, QStringLiteral("Errore"));
        return false;
    }
    // Another copy may erase the company or year left behind once nobody holds it: no connection
    // kept from its closed archives holds its files open.
    VmxCloseKeptConnections();
    ArchiveCall(site::OpenCounters, VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive, code, year), 0, 3, CounterArchive.Handle));
    CompanyCode = code;
    CurrentYear = year;
    YearDateMask = QStringLiteral("__/__/") + year;
    YearStartDate = QStringLiteral("01/01/") + year;
    OpenArchive(ArchiveDefs::YearStatusArchive, site::OpenYearStatus);
    OpenArchive(ArchiveDefs::AccountArchive, site::OpenChart);
    return true;
}

bool ChosenCompanyHasPassword()
{
    return !CompanyArchive.Read.Password.isEmpty();
}
