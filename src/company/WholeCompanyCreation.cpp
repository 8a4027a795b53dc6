#include "company/WholeCompanyCreation.h"

#include "company/CompanyArchivesCreation.h"
#include "company/CompanyCodes.h"
#include "core/RunValues.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/CreationGuard.h"
#include "core/files/OwnFiles.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <utility>
#include <vector>

namespace {

// The note that a creation is under way: one record, removed by the commit.
constexpr ArchiveDefinition Note = {"creazione", ArchiveScope::Global, ArchiveDefs::CompanyArchive.Number,
                                    CounterRecord::KeyLength, CounterRecord::Spec};
const QString NoteKey = QStringLiteral("creazione");

// What one kind of creation builds aside and moves into place, in its publishing order: the year
// status last, as the choice offers a year by it.
struct StagedKind {
    QString folderPrefix;
    std::vector<const ArchiveDefinition*> order;
};

// The year's archives after `order`, the year status last.
StagedKind staged(const char* folderPrefix, std::vector<const ArchiveDefinition*> order)
{
    for (const ArchiveDefinition& archive : YearArchiveSet) {
        if (&archive != &YearArchiveSet.front())
            order.push_back(&archive);
    }
    order.push_back(&YearArchiveSet.front());
    return {QLatin1String(folderPrefix), std::move(order)};
}

const StagedKind& companyKind()
{
    static const StagedKind kind = [] {
        std::vector<const ArchiveDefinition*> company;
        for (const ArchiveDefinition& archive : CompanyArchiveSet)
            company.push_back(&archive);
        return staged("nuova-azienda-", std::move(company));
    }();
    return kind;
}

// A further year of an existing company: its year archives alone.
const StagedKind& yearKind()
{
    static const StagedKind kind = staged("nuovo-anno-", {});
    return kind;
}

// Where the calls of the creation that have no place among the archives' own are reported.
namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite NoteMade = CallSite(Create, Note, 640);
constexpr ArchiveCallSite NoteOpened = CallSite(Open, Note, 641);
constexpr ArchiveCallSite NoteWritten = CallSite(Write, Note, 642);
constexpr ArchiveCallSite Committed = CallSite(Delete, Note, 643);
constexpr int MovedIntoPlace = 644;  // under the number of the archive moved
constexpr ArchiveCallSite PlaceMadeDurable = CallSite(Create, Note, 645);
} // namespace site

QString folderOf(const StagedKind& kind, const QString& code, const QString& year)
{
    return DataPath + kind.folderPrefix + code + u'-' + year + u'/';
}

QString noteIn(const QString& folder)
{
    return folder + QLatin1String(Note.Prefix);
}

// Removes from their place the archives of a creation that did not commit, the year status first;
// false when one of them could not be removed.
bool removeFromPlace(const QString& code, const QString& year, const std::vector<const ArchiveDefinition*>& archives)
{
    bool removed = true;
    for (auto it = archives.rbegin(); it != archives.rend(); ++it) {
        const std::int16_t status = VmxKill(ArchiveFullName(**it, code, year));
        removed = removed && (status == ArchiveStatus::Ok || status == ArchiveStatus::Missing);
    }
    return removed;
}

void removeFolder(const QString& folder)
{
    VmxKill(noteIn(folder));
    own_files::removeAll(folder);
}

// Makes the folder with its note saying that the creation is under way. A folder that exists
// already is another creation's, left unfinished: it is not touched. A link at its name is not
// a folder of the program's: it is replaced.
bool begin(const QString& folder, ArchiveHandle& note)
{
    if (!ArchiveCallOk(site::NoteMade, own_files::makeNewFolder(folder) ? ArchiveStatus::Ok : ArchiveStatus::OfErrno(errno)))
        return false;
    CounterRecord under;
    under.Text = QFileInfo(folder.chopped(1)).fileName();
    if (ArchiveCallOk(site::NoteMade, CreateArchive(noteIn(folder), Note))
        && ArchiveCallOk(site::NoteOpened, VmxOpen(noteIn(folder), 0, 3, note))
        && ArchiveCallOk(site::NoteWritten, VmxPut(note, NoteKey, under, WriteMode::Insert)))
        return true;
    if (note)
        VmxClose(note);
    removeFolder(folder);
    return false;
}

// Moves the built archives into place, in publishing order; `moved` tells which got there. With
// `someOnly`, an archive that was not built is passed over.
bool moveIntoPlace(const StagedKind& kind, const QString& folder, const QString& code, const QString& year,
                   bool someOnly, std::vector<const ArchiveDefinition*>& moved, const std::function<void()>& stepDone)
{
    for (const ArchiveDefinition* archive : kind.order) {
        if (someOnly && !archive_files::dataExists(ArchiveNameIn(folder, *archive, code, year)))
            continue;
        const QString place = ArchiveFullName(*archive, code, year);
        if (!ArchiveCallOk(CallSite(ArchiveOperation::Create, *archive, site::MovedIntoPlace),
                           archive_files::move(ArchiveNameIn(folder, *archive, code, year), place)))
            return false;
        moved.push_back(archive);
        stepDone();
    }
    return ArchiveCallOk(site::PlaceMadeDurable,
                         archive_files::syncFolderOf(ArchiveFullName(ArchiveDefs::YearStatusArchive, code, year)));
}


// Builds aside, moves into place and commits one creation of `kind` (see CreateCompanyArchives).
bool createStaged(const StagedKind& kind, const QString& code, const QString& year,
                  const std::function<bool(const QString& folder, const std::function<void()>& built)>& build,
                  const std::function<bool()>& commit, const std::function<void()>& step, bool someOnly = false)
{
    const auto stepDone = [&] {
        if (step)
            step();
    };
    // Held until the folder is gone, so that no cleanup takes a live creation for a dead one.
    CreationGuard guard;
    const QString folder = folderOf(kind, code, year);
    ArchiveHandle note = 0;
    if (!begin(folder, note))
        return false;
    stepDone();

    std::vector<const ArchiveDefinition*> moved;
    const bool done = build(folder, stepDone)
                   && moveIntoPlace(kind, folder, code, year, someOnly, moved, stepDone)
                   && RunUnitOfWork(site::Committed, [&] {
                          if (commit && !commit())
                              return false;
                          return ArchiveCallOk(site::Committed, VmxDelete(note, NoteKey));
                      });
    VmxClose(note);
    if (done) {
        stepDone();
        removeFolder(folder);
    } else if (removeFromPlace(code, year, moved)) {
        removeFolder(folder);
    }
    return done;
}

} // namespace

bool CreateCompanyArchives(const QString& code, const QString& year, const std::function<bool()>& commit,
                           const std::function<void()>& step)
{
    return createStaged(companyKind(), code, year, [&](const QString& folder, const std::function<void()>& built) {
        return BuildCompanyArchives(folder, code, year, built);
    }, commit, step);
}

bool CreateCompanyArchivesFrom(const QString& code, const QString& year,
                               const std::function<bool(const QString& folder, const std::function<void()>& built)>& build,
                               const std::function<bool()>& commit, const std::function<void()>& step)
{
    return createStaged(companyKind(), code, year, build, commit, step, true);
}

bool CreateYearArchives(const QString& code, const QString& year,
                        const std::function<bool(const QString& folder, const std::function<void()>& built)>& build,
                        const std::function<void()>& step)
{
    return createStaged(yearKind(), code, year, build, {}, step);
}

void CleanUpInterruptedCreations()
{
    std::vector<std::pair<const StagedKind*, QStringList>> left;
    // Listed from the folder held, as every file in it is reached. Links at such names too, which
    // go as links.
    const QStringList names = own_files::namesIn(DataPath);
    for (const StagedKind* kind : {&companyKind(), &yearKind()}) {
        QStringList folders;
        for (const QString& entry : names) {
            if (entry.startsWith(kind->folderPrefix))
                folders << entry;
        }
        if (!folders.isEmpty())
            left.emplace_back(kind, folders);
    }
    if (left.empty())
        return;
    // A creation under way in a live copy holds the guard: only dead copies' folders are seen.
    CreationGuard guard;
    for (const auto& [kind, folders] : left) {
        const QRegularExpression name(QStringLiteral("^%1([A-Z]{2})-([0-9]{4})$").arg(kind->folderPrefix));
        for (const QString& entry : folders) {
            const QRegularExpressionMatch m = name.match(entry);
            if (!m.hasMatch() || !IsCompanyCode(m.captured(1)))
                continue;
            if (own_files::isLink(DataPath + entry)) {
                own_files::removeFile(DataPath + entry);
                continue;
            }
            if (!own_files::isFolder(DataPath + entry))
                continue;
            const QString folder = DataPath + entry + u'/';
            ArchiveHandle note = 0;
            const std::int16_t opened = VmxOpen(noteIn(folder), 0, 3, note);
            std::int16_t found = ArchiveStatus::NotFound;  // a missing note: committed, or nothing moved yet
            if (opened == ArchiveStatus::Ok) {
                CounterRecord under;
                QString indexKey, primaryKey;
                found = VmxGet(note, 0, ReadMode::Equal, NoteKey, indexKey, primaryKey, under);
                VmxClose(note);
            } else if (opened != ArchiveStatus::Missing) {
                continue;
            }
            if (found == ArchiveStatus::NotFound
                || (found == ArchiveStatus::Ok && removeFromPlace(m.captured(1), m.captured(2), kind->order)))
                removeFolder(folder);
        }
    }
}

QSet<QString> CodesWithArchivesOnDisk()
{
    static const QRegularExpression name = [] {
        QStringList perCompany, perYear;
        for (const ArchiveDefinition& archive : CompanyArchiveSet)
            perCompany << QString::fromLatin1(archive.Prefix).toUpper();
        for (const ArchiveDefinition& archive : YearArchiveSet)
            perYear << QString::fromLatin1(archive.Prefix).toUpper();
        return QRegularExpression(QStringLiteral("^(?:[0-9]{4}([A-Z]{2})(?:%1)|([A-Z]{2})(?:%2))\\.ISD$|^(?:%3)([A-Z]{2})-")
                                      .arg(perYear.join(u'|'), perCompany.join(u'|'),
                                           companyKind().folderPrefix + u'|' + yearKind().folderPrefix));
    }();
    QSet<QString> codes;
    for (const QString& entry : own_files::namesIn(DataPath)) {
        const QRegularExpressionMatch m = name.match(entry);
        for (int group = 1; group <= 3 && m.hasMatch(); ++group) {
            if (IsCompanyCode(m.captured(group)))  // not the template "wwcx", say
                codes.insert(m.captured(group));
        }
    }
    return codes;
}
