/*
 * Checks InstallMissingGlobalArchives against data directories in different states: empty, partly
 * filled, damaged, or holding older template rows. Each test sets up a temporary directory, which
 * has to exist before the first install, runs the install, and reads the archives back through the
 * Vmx calls. To tell an archive left alone from one made anew, the tests first delete or alter a
 * record and then see whether the next install brings the installed version back. Handles are
 * closed before the next install runs, so it works on archives this code no longer holds open.
 */
#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/InstalledArchives.h"
#include "core/records/ParameterRecord.h"
#include "support/TempDataDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Counts by reading forward until a read returns anything but 0, so whatever status comes first
// ends the count. R has to be the record type that the archive behind the handle stores.
template <class R> int countRecords(ArchiveHandle handle)
{
    R record;
    QString indexKey, primaryKey;
    int n = 0;
    // Puts the position before the first record of index 0, so the first Next read gives the first
    // record whatever was read through the handle earlier.
    VmxBOF(handle, 0);
    while (VmxGet(handle, 0, ReadMode::Next, QString(), indexKey, primaryKey, record) == 0)
        ++n;
    return n;
}

TEST(InstalledArchives, AFreshDataDirectoryGetsEveryInstalledArchive)
{
    TempDataDir dir;
    ASSERT_EQ(InstallMissingGlobalArchives(), 0);
    QString indexKey, primaryKey;

    ArchiveHandle civa = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatCodeArchive), 0, 3, civa), 0);
    EXPECT_EQ(countRecords<VatCodeRecord>(civa), 25);
    VatCodeRecord byKey, byIndex;
    ASSERT_EQ(VmxGet(civa, 0, ReadMode::Equal, "07", indexKey, primaryKey, byKey), 0);
    // The same "07" is looked up through index 1. This read fills primaryKey again, so the check
    // below shows which record index 1 led to, and the equal descriptions show that both ways
    // reach the same one.
    ASSERT_EQ(VmxGet(civa, 1, ReadMode::Equal, "07", indexKey, primaryKey, byIndex), 0);
    EXPECT_EQ(primaryKey, "07");
    EXPECT_EQ(byIndex.Description, byKey.Description);
    EXPECT_EQ(byKey.Rate, 0);
    EXPECT_FALSE(byKey.Description.isEmpty());
    // These two reads check only that the keys exist; what they put in byKey is not looked at.
    ASSERT_EQ(VmxGet(civa, 0, ReadMode::Equal, "0", indexKey, primaryKey, byKey), 0);
    ASSERT_EQ(VmxGet(civa, 0, ReadMode::Equal, "24", indexKey, primaryKey, byKey), 0);
    VmxClose(civa);

    ArchiveHandle cpag = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::PaymentTermsArchive), 0, 3, cpag), 0);
    PaymentTermsRecord term;
    // Index 1 of this archive is searched by the description of the terms, index 0 by the code,
    // such as "0001" below.
    ASSERT_EQ(VmxGet(cpag, 1, ReadMode::Equal, "Ri.Ba. 30/60 gg f.m.", indexKey, primaryKey, term), 0);
    EXPECT_EQ(term.Kind, "rb");
    EXPECT_EQ(term.Instalments, 2);
    EXPECT_EQ(term.DueDay, 30);
    ASSERT_EQ(VmxGet(cpag, 0, ReadMode::Equal, "0001", indexKey, primaryKey, term), 0);
    VmxClose(cpag);

    ArchiveHandle parnot = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::NotesParameterArchive), 0, 3, parnot), 0);
    NotesParameterRecord notes;
    ASSERT_EQ(VmxGet(parnot, 0, ReadMode::Equal, "1", indexKey, primaryKey, notes), 0);
    // The subscripts run with the numbers in the captions: element 5 holds "Sezione 5" and element
    // 8 holds "Scheda 8".
    EXPECT_EQ(notes.NotebookTabCaption[5], "Sezione 5");
    EXPECT_EQ(notes.CardTabCaption[8], "Scheda 8");
    EXPECT_EQ(notes.CardCaptionColor[8], 2);
    VmxClose(parnot);

    ArchiveHandle nn = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::NotesArchive), 0, 3, nn), 0);
    // This archive is installed without records, yet it must exist and open.
    EXPECT_EQ(countRecords<NotesRecord>(nn), 0);
    VmxClose(nn);

    ArchiveHandle wwcx = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::CustomBalanceSchemeTemplate), 0, 3, wwcx), 0);
    CustomBalanceSchemeRecord row;
    // The key is a three-digit row number followed directly by the name of the scheme: "009" and
    // "Bilancio sintetico".
    ASSERT_EQ(VmxGet(wwcx, 0, ReadMode::Equal, "009Bilancio sintetico", indexKey, primaryKey, row), 0);
    EXPECT_EQ(row.Formula, "B7-B8");
    ASSERT_EQ(VmxGet(wwcx, 0, ReadMode::Equal, "002Bilancio sintetico", indexKey, primaryKey, row), 0);
    EXPECT_EQ(row.Items[1], "+00001");
    VmxClose(wwcx);

    ArchiveHandle param = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::ParameterArchive), 0, 3, param), 0);
    ParameterRecord parameters;
    EXPECT_EQ(VmxGet(param, 0, ReadMode::Equal, "1", indexKey, primaryKey, parameters), 0);
    VmxClose(param);
}

// What exists stays as it is, a damaged archive included; only what is missing is installed.
TEST(InstalledArchives, ExistingArchivesAreLeftAlone)
{
    TempDataDir dir;
    ASSERT_EQ(InstallMissingGlobalArchives(), 0);
    ArchiveHandle cpag = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::PaymentTermsArchive), 0, 3, cpag), 0);
    // The deleted record serves as a mark: if the archive were installed again, "0002" would be
    // back.
    ASSERT_EQ(VmxDelete(cpag, "0002"), 0);
    VmxClose(cpag);
    // Three states now stand side by side: one archive changed, one removed, and one whose records
    // file is about to be overwritten with plain text.
    ASSERT_EQ(VmxKill(ArchiveFullName(ArchiveDefs::NotesParameterArchive)), 0);
    QFile damaged(dir.path() + "CIVA.ISD");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not a database");
    damaged.close();

    // The damaged archive makes the result non-zero, but the file keeps its bytes, and the removed
    // archive opens again at the end of the test, so the failure does not keep it from being
    // installed.
    EXPECT_NE(InstallMissingGlobalArchives(), 0);
    QFile stillDamaged(dir.path() + "CIVA.ISD");
    ASSERT_TRUE(stillDamaged.open(QIODevice::ReadOnly));
    EXPECT_EQ(stillDamaged.readAll(), "not a database");

    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::PaymentTermsArchive), 0, 3, cpag), 0);
    PaymentTermsRecord term;
    QString indexKey, primaryKey;
    EXPECT_EQ(VmxGet(cpag, 0, ReadMode::Equal, "0002", indexKey, primaryKey, term), ArchiveStatus::NotFound);
    VmxClose(cpag);
    ArchiveHandle parnot = 0;
    EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::NotesParameterArchive), 0, 3, parnot), 0);
    VmxClose(parnot);
}

// An archive counts as installed while its records file is there: one that lost its definition or
// lock file keeps its records and is never made anew.
TEST(InstalledArchives, OnlyAnArchiveWithoutItsRecordsFileIsInstalledAgain)
{
    // Each row names the one file taken away and whether the deleted record should come back after
    // the next install.
    const struct {
        const char* lost;
        bool installedAgain;
    } cases[] = {{".ISM", false}, {".ISF", false}, {".ISD", true}};
    for (const auto& c : cases) {
        // A directory of its own for each row, so that a file lost in one case is not missing in
        // the next.
        TempDataDir dir;
        ASSERT_EQ(InstallMissingGlobalArchives(), 0);
        const QString name = ArchiveFullName(ArchiveDefs::PaymentTermsArchive);
        ArchiveHandle cpag = 0;
        ASSERT_EQ(VmxOpen(name, 0, 3, cpag), 0);
        ASSERT_EQ(VmxDelete(cpag, "0002"), 0);
        VmxClose(cpag);
        ASSERT_TRUE(QFile::remove(archive_files::filePath(name, c.lost)));

        // The install reports 0 in all three cases, and the archive must open afterwards even when
        // its .ISM or .ISF file was the one removed.
        EXPECT_EQ(InstallMissingGlobalArchives(), 0) << c.lost;
        ASSERT_EQ(VmxOpen(name, 0, 3, cpag), 0) << c.lost;
        PaymentTermsRecord term;
        QString indexKey, primaryKey;
        EXPECT_EQ(VmxGet(cpag, 0, ReadMode::Equal, "0002", indexKey, primaryKey, term),
                  c.installedAgain ? ArchiveStatus::Ok : ArchiveStatus::NotFound)
            << c.lost;
        VmxClose(cpag);
    }
}

} // namespace

namespace {

// Earlier versions installed the rows "Debiti" and "Ricavi" of the scheme template with "-".
TEST(InstalledArchives, TheTemplateRowsInstalledWithWrongSignsAreMendedOnce)
{
    TempDataDir dir;
    ASSERT_EQ(InstallMissingGlobalArchives(), 0);
    const QString name = ArchiveFullName(ArchiveDefs::CustomBalanceSchemeTemplate);
    // Writes over a row that is already there and closes the archive again. ASSERT macros return
    // from the function they stand in, which works here because the lambda returns nothing.
    const auto put = [&](const char* key, const QString& description, const QString& item) {
        ArchiveHandle wwcx = 0;
        ASSERT_EQ(VmxOpen(name, 0, 3, wwcx), 0);
        CustomBalanceSchemeRecord row;
        row.Description = description;
        row.Items[1] = item;
        ASSERT_EQ(VmxPut(wwcx, key, row, WriteMode::Write), 0);
        VmxClose(wwcx);
    };
    // Returns a value, so it has to use EXPECT: an ASSERT would not compile in a lambda that
    // returns a QString.
    const auto item = [&](const char* key) {
        ArchiveHandle wwcx = 0;
        EXPECT_EQ(VmxOpen(name, 0, 3, wwcx), 0);
        CustomBalanceSchemeRecord row;
        QString indexKey, primaryKey;
        EXPECT_EQ(VmxGet(wwcx, 0, ReadMode::Equal, key, indexKey, primaryKey, row), 0) << key;
        VmxClose(wwcx);
        return row.Items[1];
    };
    // A fresh install already has the plus signs, so the minus signs further down come only from
    // put.
    EXPECT_EQ(item("003Bilancio sintetico"), "+00002");
    EXPECT_EQ(item("007Bilancio sintetico"), "+00003");

    // One row as an earlier version left it, the other as a user changed it since.
    put("003Bilancio sintetico", "Debiti", "-00002");
    // Sign and item are as wrong as in the other row, but the description is no longer "Ricavi".
    // That is enough for the row to count as the user's own, and its "-00003" stays.
    put("007Bilancio sintetico", "Ricavi netti", "-00003");
    ASSERT_EQ(InstallMissingGlobalArchives(), 0);
    EXPECT_EQ(item("003Bilancio sintetico"), "+00002");
    EXPECT_EQ(item("007Bilancio sintetico"), "-00003");
}

} // namespace
