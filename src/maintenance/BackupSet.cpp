/*
 * Decides which files of the data directory a backup packs and what each is called in the zip.
 * GatherBackupSet lists the directory once into a Gatherer, then offers it names, either built
 * from the chosen company and year or taken from the listing itself. A name with no file behind it
 * is passed over in silence, so the set can come out empty. Order and owner matter afterwards: the
 * copying of the records files changes its posting lock wherever the owner changes.
 */
#include "maintenance/BackupSet.h"

#include "core/archives/ArchiveCatalog.h"
#include "core/files/OwnFiles.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

namespace {

constexpr const char* ArchiveExtensions[] = {".ISM", ".ISD", ".ISF"};

// The files of the data directory by their names folded to lower case.
QHash<QString, QString> filesByFoldedName(const QString& dataPath)
{
    QHash<QString, QString> files;
    // Read from the folder held, never by the path again (see own_files::holdDataFolder).
    QStringList names = own_files::plainFilesIn(dataPath);
    // QHash keeps the last value inserted for a key, so sorting first settles which file wins when
    // two names differ only in case: of "A.ISD" and "a.isd" it is "a.isd", however the folder
    // lists them.
    names.sort();
    for (const QString& name : std::as_const(names))
        files.insert(name.toLower(), name);
    return files;
}

struct Gatherer {
    QString dataPath;
    QHash<QString, QString> files;
    std::vector<BackupFile> set;

    void add(const QString& name, const PackedYear& owner = {})
    {
        const QString folded = name.toLower();
        const auto found = files.constFind(folded);
        if (found == files.constEnd() || withoutRecords(folded))
            return;
        const bool records = found->endsWith(QLatin1String(".isd"), Qt::CaseInsensitive);
        // The path takes the name as the disk spells it, not as it was asked for, which may not
        // open where case counts.
        set.push_back({dataPath + *found, owner.companyCode, owner.year, records});
    }

    // An archive is there while its records file is: its definition or lock file alone is an
    // archive half made or half removed, which no restore could put back.
    bool withoutRecords(const QString& folded) const
    {
        return (folded.endsWith(QLatin1String(".ism")) || folded.endsWith(QLatin1String(".isf")))
            && !files.contains(folded.chopped(4) + QLatin1String(".isd"));
    }

    void addArchive(const QString& archiveName, const PackedYear& owner = {})
    {
        for (const char* ext : ArchiveExtensions)
            add(archiveName + QLatin1String(ext), owner);
    }
};

} // namespace

std::vector<BackupFile> GatherBackupSet(const QString& dataPath, const BackupChoice& choice)
{
    Gatherer g{dataPath, filesByFoldedName(dataPath), {}};
    if (choice.everything) {
        // Every archive and log; a company-year's files belong to it while its year status exists.
        static const QRegularExpression archiveOrLog(QStringLiteral("^.*\\.i..$"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression yearFile(QStringLiteral("^([0-9]{4})(..)"));
        QStringList names;
        for (const QString& name : std::as_const(g.files))
            if (archiveOrLog.match(name).hasMatch())
                names << name;
        // The hash has no order of its own; once sorted, names sharing their first six characters,
        // year and company code, stand together.
        names.sort();
        for (const QString& name : std::as_const(names)) {
            PackedYear owner;
            const auto m = yearFile.match(name);
            // A name starting "2024AB" gives year "2024" and code "AB"; the owner stays empty
            // unless that year's status records file is listed too.
            if (m.hasMatch()) {
                const QString year = m.captured(1);
                const QString code = m.captured(2);
                const QString status = QString::fromLatin1(ArchiveDefs::YearStatusArchive.Prefix);
                if (g.files.contains((year + code + status + QLatin1String(".isd")).toLower()))
                    owner = {code, year};
            }
            g.add(name, owner);
        }
        return g.set;
    }
    const PackedYear owner{choice.companyCode, choice.year};
    const QString yearPart = choice.year + choice.companyCode;
    for (const ArchiveDefinition& archive : YearArchiveSet)
        g.addArchive(yearPart + QLatin1String(archive.Prefix), owner);
    // Added without an owner, like the company and common archives below, so they do not count in
    // PackedYears.
    g.add(yearPart + QStringLiteral("BK.DAT"));
    g.add(yearPart + QStringLiteral("--.isx"));
    for (const ArchiveDefinition& archive : CompanyArchiveSet)
        g.addArchive(choice.companyCode + QLatin1String(archive.Prefix));
    if (choice.commonArchives) {
        namespace a = ArchiveDefs;
        for (const ArchiveDefinition* archive : {&a::DiaryArchive, &a::VatCodeArchive, &a::PaymentTermsArchive, &a::ParameterArchive,
                                                 &a::CompanyArchive, &a::NotesArchive, &a::NotesParameterArchive})
            g.addArchive(QLatin1String(archive->Prefix));
    }
    return g.set;
}

std::vector<PackedYear> PackedYears(const std::vector<BackupFile>& files)
{
    std::vector<PackedYear> years;
    for (const BackupFile& f : files) {
        const PackedYear y{f.companyCode, f.year};
        if (!f.companyCode.isEmpty() && std::find(years.begin(), years.end(), y) == years.end())
            years.push_back(y);
    }
    return years;
}

bool IsBackupFileName(const QString& file)
{
    // anchoredPattern wraps both alternatives, so the whole name must match one of them:
    // "2024ABbk.dat" passes, "2024AB-bk.dat" does not.
    static const QRegularExpression kinds(
        QRegularExpression::anchoredPattern(QStringLiteral(".+\\.i..|[a-z0-9]*bk\\.dat")),
        QRegularExpression::CaseInsensitiveOption);
    return kinds.match(file).hasMatch();
}

QString BackupEntryName(const QString& path)
{
    // WriteBackupZip names the entries with this and compares them by it on reading back:
    // "/dati//x.isd" gives "dati/x.isd".
    QString name = QDir::cleanPath(path);
    while (name.startsWith(u'/'))
        name.remove(0, 1);
    return name;
}
