/*
 * Checks the archive catalogue from three sides: how an archive's full name is built, whether the
 * global record buffers fit their field specifications, and whether a complete new company and
 * year can be created and printed. The names depend on the company and year chosen at that moment,
 * which a ChosenCompany object sets for its own scope, and they point into the TempDataDir made
 * before it. The last test runs the separate archive-dump tool on the files, so it covers the
 * whole path from definition to disk to printed text.
 */
#include "core/RunValues.h"
#include "core/isam/ArchiveDump.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "support/ChosenCompany.h"
#include "support/TempDataDir.h"

#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(ArchiveCatalog, FullNameFollowsTheScopeAndTheChoiceOfTheMoment)
{
    TempDataDir dir;
    // The three scopes show in the expected names: "cpag" carries no prefix, "ABnx" carries the
    // company, and "2011ABmc" carries the year and then the company.
    struct Case {
        ArchiveDefinition archive;
        const char* company;
        const char* year;
        const char* expected;
        const char* forXY1999;  // the same archive named for company XY and year 1999
    };
    const Case cases[] = {
        {ArchiveDefs::PaymentTermsArchive, "AB", "2011", "cpag", "cpag"},
        {ArchiveDefs::DescriptionHistory, "ZZ", "2030", "dx", "dx"},
        {ArchiveDefs::EntryDefaultsArchive, "AB", "2011", "ABnx", "XYnx"},
        {ArchiveDefs::FixedAssetArchive, "QZ", "2011", "QZba", "XYba"},
        {ArchiveDefs::JournalArchive, "AB", "2011", "2011ABmc", "1999XYmc"},
        {ArchiveDefs::AccountArchive, "AC", "2024", "2024ACpc", "1999XYpc"},
    };
    for (const Case& c : cases) {
        ChosenCompany chosen(c.company, c.year, {});
        EXPECT_EQ(ArchiveFullName(c.archive), dir.path() + c.expected) << c.archive.Prefix;
        // The names are passed while another company is chosen, so a result built from the current
        // choice instead of the arguments would fail: "2011ABmc" must become "1999XYmc".
        EXPECT_EQ(ArchiveFullName(c.archive, "XY", "1999"), dir.path() + c.forXY1999) << c.archive.Prefix;
    }
    EXPECT_EQ(ArchiveFullName(ArchiveDefs::CounterArchive, "BC", "2012"), dir.path() + "2012BCpr");
    EXPECT_EQ(ArchiveFullName(ArchiveDefs::NotesArchive, "BC", "2012"), dir.path() + "nn");
}

// Every slot of the catalogue holds the record type of its archive (a record whose members do not
// match its field specification aborts), starts cleared, and is found again by its archive.
TEST(ArchiveCatalog, EveryRecordTypeMatchesItsSpecification)
{
    EXPECT_EQ(AccountArchive.Read.memberCount(), 62);
    EXPECT_EQ(JournalArchive.Read.memberCount(), 16);
    EXPECT_EQ(FixedAssetArchive.Read.memberCount(), 33);
    EXPECT_EQ(AutoEntryTemplateArchive.Read.memberCount(), 43);
    EXPECT_EQ(VatBalanceArchive.Read.memberCount(), 13);
    QSet<QString> prefixes;
    QSet<const ArchiveHandle*> handles;
    // Entries are taken by reference because the checks below compare addresses; a copied entry
    // would never be the one the lookup returns.
    for (const CataloguedArchive& entry : ArchiveCatalogue()) {
        const QString prefix = QString::fromLatin1(entry.archive.Prefix);
        EXPECT_FALSE(prefixes.contains(prefix)) << entry.archive.Prefix;
        // Two entries sharing a handle would overwrite each other's open archive, so handles must
        // be as distinct as prefixes.
        EXPECT_FALSE(handles.contains(&entry.handle)) << entry.archive.Prefix;
        prefixes.insert(prefix);
        handles.insert(&entry.handle);
        for (const Record* buffer : {&entry.read, &entry.write}) {
            EXPECT_GT(buffer->memberCount(), 0) << entry.archive.Prefix;
            EXPECT_EQ(buffer->spec().text(), QString::fromLatin1(entry.archive.Spec)) << entry.archive.Prefix;
        }
        EXPECT_EQ(&CatalogueEntry(entry.archive), &entry);
    }
    // Every archive a company receives has its slot, but the reserved "ce" that nothing opens.
    std::vector<ArchiveDefinition> received(CompanyArchiveSet.begin(), CompanyArchiveSet.end());
    received.insert(received.end(), YearArchiveSet.begin(), YearArchiveSet.end());
    for (const ArchiveDefinition& archive : received) {
        const QString prefix = QString::fromLatin1(archive.Prefix);
        // Both sides are booleans, so this also fails if "ce" ever gains a slot.
        EXPECT_EQ(prefixes.contains(prefix), prefix != "ce") << archive.Prefix;
    }
    // With no slot for "ce", the loop above never meets its record type, so one is built here.
    ReservedCeRecord ce;
    EXPECT_EQ(ce.memberCount(), 3);

    // Writing through the numbered accessor and reading the named member proves that both reach
    // the same storage.
    AutoEntryTemplateArchive.Write.rowSide(13) = "a";
    EXPECT_EQ(AutoEntryTemplateArchive.Write.Row13Side, "a");
    VatBalanceArchive.Write.period(12) = 5;
    EXPECT_EQ(VatBalanceArchive.Write.Period12, 5);
}

TEST(ArchiveCatalog, TheDumpToolPrintsEveryArchiveOfANewCompanyAndYear)
{
    TempDataDir dir;
    ChosenCompany chosen("AB", "2011", {});
    std::vector<ArchiveDefinition> created(CompanyArchiveSet.begin(), CompanyArchiveSet.end());
    created.insert(created.end(), YearArchiveSet.begin(), YearArchiveSet.end());
    for (const ArchiveDefinition& archive : created)
        ASSERT_EQ(CreateArchive(ArchiveFullName(archive), archive), 0) << archive.Prefix;

    // One record in the chart, so the tool shows a record line too.
    ArchiveHandle handle = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, handle), 0);
    // The buffer is global and may still hold values from earlier use, which would otherwise be
    // stored with this record.
    AccountArchive.Write.clear();
    AccountArchive.Write.Name = "Crediti";
    AccountArchive.Write.Reserved60[30] = "ultimo";
    ASSERT_EQ(VmxPut(handle, "00001", AccountArchive.Write, WriteMode::Write), 0);
    VmxClose(handle);

    const QString tool = toolsDir() + "/archive-dump";
    for (const ArchiveDefinition& archive : created) {
        QProcess dump;
        dump.start(tool, {ArchiveFullName(archive)});
        ASSERT_TRUE(dump.waitForFinished(30000)) << archive.Prefix;
        EXPECT_EQ(dump.exitCode(), 0) << archive.Prefix << dump.readAllStandardError().constData();
        // Skipping empty parts drops the piece after the final newline, so an archive without
        // records gives one line, its definition.
        const QStringList lines = QString::fromUtf8(dump.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty()) << archive.Prefix;
        EXPECT_TRUE(lines.first().contains(QString::fromLatin1(archive.Spec))) << lines.first().toStdString();
        // The string_view makes this a comparison of characters, not of pointers.
        if (archive.Prefix == std::string_view("pc")) {
            ASSERT_EQ(lines.size(), 2);
            EXPECT_TRUE(lines[1].startsWith("00001 | Crediti")) << lines[1].toStdString();
            EXPECT_TRUE(lines[1].contains("ultimo"));
        }
    }
    // The total covers both sets, so adding an archive to either one means changing this number.
    EXPECT_EQ(created.size(), 21u);
}

} // namespace
