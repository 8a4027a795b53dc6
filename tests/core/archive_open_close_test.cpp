/*
 * Checks the procedures that open, create and close the program's archives, using real files in a
 * temporary data folder. Each procedure works through a global slot whose Handle is 0 after a
 * close, and finds its file from global values such as the data path and the company code, so a
 * test sets these before it opens. A failed open shows in LastArchiveStatus and in the boxes
 * gathered by the scripted presenter. Some archives must exist beforehand, while others are
 * created on first open, in some cases together with a counter or an account. The last test lets
 * several copies of the program do this at once.
 */
#include "core/RunValues.h"
#include "core/isam/StatusReport.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/DeferredVatAccount.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "support/ChosenCompany.h"
#include "support/ProgramCopies.h"
#include "support/TempDataDir.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Builds the expected text of the detail box. The first arg fills %1, the two-argument one fills
// %2 and %3 together, and the last fills %4. The two spaces before each number are fixed, which
// fits numbers that are not negative: status 13 gives "Errore:  13".
QString detail(int status, const char* operation, const QString& archive, int position)
{
    return QStringLiteral("Errore:  %1\rOperazione: %2\rArchivio: %3\rPosizione:  %4")
        .arg(status)
        .arg(QString::fromUtf8(operation), archive)
        .arg(position);
}

// Every field of an account record as one text, to compare a record before and after.
QString accountText(const QString& code)
{
    // Reading into a local record leaves AccountArchive.Read as it was. The account archive must
    // already be open, and a read that fails for whatever reason gives "missing".
    AccountRecord account;
    QString indexKey, primaryKey;
    if (VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, account) != 0)
        return QStringLiteral("missing");
    QStringList parts;
    for (int m = 1; m <= account.memberCount(); ++m) {
        const FieldRef f = account.field(m);
        // A field can hold several values, and each becomes a part of its own. Both number types
        // pass through the double form of QString::number, because the conditional mixes double
        // and int16. Its six significant digits hold any int16 in full, and 250.5 comes out as
        // "250.5".
        for (int i = 0; i < f.count; ++i)
            parts << (f.type == FieldType::Text ? f.texts()[i] : QString::number(f.type == FieldType::Double ? f.doubles()[i] : f.int16s()[i]));
    }
    return parts.join(u'|');
}

TEST(ArchiveOpenClose, PlainOpenOfAMissingArchiveIsReportedAtItsPosition)
{
    TempDataDir dir;
    // The empty list leaves the journal uncreated, so the first open meets a missing file: status
    // 13, shown as a general box followed by the detail box.
    ChosenCompany chosen("AB", "2011", {});
    ScriptedMessagePresenter boxes;
    OpenJournalArchive();
    EXPECT_EQ(LastArchiveStatus, ArchiveStatus::Missing);
    EXPECT_EQ(boxes.texts(), QStringList({"ERRORE DOS", detail(13, "apertura file", QStringLiteral("mov. contabili"), 27)}));
    EXPECT_TRUE(QFile::exists(dir.path() + "2011AB--.isx"));

    boxes.shown.clear();
    ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::JournalArchive), ArchiveDefs::JournalArchive), 0);
    OpenJournalArchive();
    EXPECT_EQ(LastArchiveStatus, 0);
    EXPECT_NE(JournalArchive.Handle, 0);
    CloseJournalArchive();
    EXPECT_EQ(LastArchiveStatus, 0);
    EXPECT_EQ(JournalArchive.Handle, 0);
    EXPECT_TRUE(boxes.shown.empty());
}

// Each open and close procedure works on its own archive and slot, and reports a failed open at its
// own position.
TEST(ArchiveOpenClose, EachProcedureOpensItsOwnArchiveAndReportsAtItsPosition)
{
    TempDataDir dir;
    ChosenCompany chosen("AB", "2011", {});
    struct Case {
        void (*open)();
        void (*close)();
        const ArchiveDefinition& archive;
        // A reference, not a copy: the slot's handle changes with each open and close, and the
        // checks below must see its present value.
        const ArchiveHandle& handle;
        int position;
    };
    const Case cases[] = {
        {OpenFrequentAccountsArchive, CloseFrequentAccountsArchive, ArchiveDefs::FrequentAccountsArchive, FrequentAccountsArchive.Handle, 19},
        {OpenAutoEntryTemplateArchive, CloseAutoEntryTemplateArchive, ArchiveDefs::AutoEntryTemplateArchive, AutoEntryTemplateArchive.Handle, 20},
        {OpenPaymentTermsArchive, ClosePaymentTermsArchive, ArchiveDefs::PaymentTermsArchive, PaymentTermsArchive.Handle, 21},
        {OpenPurchaseVatRegister, ClosePurchaseVatRegister, ArchiveDefs::PurchaseVatRegister, PurchaseVatRegister.Handle, 23},
        {OpenReceiptsVatRegister, CloseReceiptsVatRegister, ArchiveDefs::ReceiptsVatRegister, ReceiptsVatRegister.Handle, 24},
        {OpenSalesVatRegister, CloseSalesVatRegister, ArchiveDefs::SalesVatRegister, SalesVatRegister.Handle, 25},
        {OpenJournalArchive, CloseJournalArchive, ArchiveDefs::JournalArchive, JournalArchive.Handle, 27},
        {OpenCustomerRemittanceSchedule, CloseCustomerRemittanceSchedule, ArchiveDefs::CustomerRemittanceSchedule, CustomerRemittanceSchedule.Handle, 32},
        {OpenSupplierSchedule, CloseSupplierSchedule, ArchiveDefs::SupplierSchedule, SupplierSchedule.Handle, 33},
        {OpenVatBalanceArchive, CloseVatBalanceArchive, ArchiveDefs::VatBalanceArchive, VatBalanceArchive.Handle, 34},
        {OpenCustomerBankReceiptSchedule, CloseCustomerBankReceiptSchedule, ArchiveDefs::CustomerBankReceiptSchedule, CustomerBankReceiptSchedule.Handle, 35},
        {OpenEntryRowArchive, CloseEntryRowArchive, ArchiveDefs::EntryRowArchive, EntryRowArchive.Handle, 36},
        {OpenNotesParameterArchive, CloseNotesParameterArchive, ArchiveDefs::NotesParameterArchive, NotesParameterArchive.Handle, 1310},
    };
    for (const Case& c : cases) {
        const QString archiveName = ArchiveNumberName(c.archive.Number);
        ScriptedMessagePresenter boxes;
        c.open();
        // Archives of earlier rows exist by now, so a procedure that opened one of those instead
        // of its own would show no box and fail here.
        EXPECT_EQ(boxes.texts(), QStringList({"ERRORE DOS", detail(13, "apertura file", archiveName, c.position)}));
        boxes.shown.clear();
        ASSERT_EQ(CreateArchive(ArchiveFullName(c.archive), c.archive), 0) << c.archive.Prefix;
        c.open();
        ASSERT_NE(c.handle, 0) << c.archive.Prefix;
        EXPECT_EQ(ArchiveFieldSpec(c.handle)->text(), QString::fromLatin1(c.archive.Spec));
        c.close();
        EXPECT_EQ(c.handle, 0) << c.archive.Prefix;
        EXPECT_TRUE(boxes.shown.empty()) << c.archive.Prefix;
    }
}

TEST(ArchiveOpenClose, OpenProceduresFollowTheCompanyAndYearOfTheMoment)
{
    TempDataDir dir;
    for (const char* year : {"2011", "2012"}) {
        ChosenCompany chosen("AB", year, {ArchiveDefs::SalesVatRegister});
        SalesVatRegister.Write.clear();
        // Both years use the same key " 1", so only Month tells the two files apart. After the
        // loop 2012 was the last year chosen; going back to 2011 must read "2011", which fails if
        // the open holds on to the earlier file name.
        SalesVatRegister.Write.Month = QString::fromLatin1(year);
        OpenSalesVatRegister();
        ASSERT_EQ(VmxPut(SalesVatRegister.Handle, " 1", SalesVatRegister.Write, WriteMode::Insert), 0);
        CloseSalesVatRegister();
    }
    ChosenCompany chosen("AB", "2011", {});
    OpenSalesVatRegister();
    QString indexKey, primaryKey;
    ASSERT_EQ(VmxGet(SalesVatRegister.Handle, 0, ReadMode::Equal, " 1", indexKey, primaryKey, SalesVatRegister.Read), 0);
    EXPECT_EQ(SalesVatRegister.Read.Month, "2011");
    CloseSalesVatRegister();
}

TEST(ArchiveOpenClose, OpeningAgainBeforeTheCloseLeavesNoConnectionBehind)
{
    TempDataDir dir;
    ChosenCompany chosen("AB", "2011", {ArchiveDefs::SalesVatRegister});
    OpenSalesVatRegister();
    // Both handles are noted before the close, because the slot keeps only the latest one and the
    // close sets it to 0. ArchiveFieldSpec gives null for a handle that is no longer open, so the
    // single close must leave neither connection behind.
    const ArchiveHandle first = SalesVatRegister.Handle;
    OpenSalesVatRegister();
    const ArchiveHandle second = SalesVatRegister.Handle;
    CloseSalesVatRegister();
    EXPECT_EQ(ArchiveFieldSpec(first), nullptr);
    EXPECT_EQ(ArchiveFieldSpec(second), nullptr);
}

TEST(ArchiveOpenClose, CreateOrOpenCreatesSilentlyOnceAndKeepsWhatWasWritten)
{
    TempDataDir dir;
    ChosenCompany chosen("AB", "2011", {});
    ScriptedMessagePresenter boxes;
    OpenEntryDefaultsArchive();
    EXPECT_EQ(LastArchiveStatus, 0);
    ASSERT_NE(EntryDefaultsArchive.Handle, 0);
    EXPECT_EQ(ArchiveKeyLength(EntryDefaultsArchive.Handle), 10);
    EXPECT_EQ(ArchiveFieldSpec(EntryDefaultsArchive.Handle)->text(), "$,$,$,$,#,#");
    EntryDefaultsArchive.Write.clear();
    EntryDefaultsArchive.Write.CounterAccount = "00051";
    ASSERT_EQ(VmxPut(EntryDefaultsArchive.Handle, "FV00100", EntryDefaultsArchive.Write, WriteMode::Write), 0);
    CloseEntryDefaultsArchive();

    // This time the archive exists, so the same call must only open it. A second creation would
    // lose the record "FV00100" read back below.
    OpenEntryDefaultsArchive();
    QString indexKey, primaryKey;
    EXPECT_EQ(VmxGet(EntryDefaultsArchive.Handle, 0, ReadMode::Equal, "FV00100", indexKey, primaryKey, EntryDefaultsArchive.Read), 0);
    EXPECT_EQ(EntryDefaultsArchive.Read.CounterAccount, "00051");
    CloseEntryDefaultsArchive();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(boxes.beeps, 0);
    // The name is made of the company code and "NX", without the year.
    EXPECT_TRUE(QFile::exists(dir.path() + "ABNX.ISD"));
}

TEST(ArchiveOpenClose, FixedAssetsAddTheirCounterOnlyWhenMissing)
{
    TempDataDir dir;
    {
        // The inner block ends this company and its presenter before another company is chosen
        // below.
        ChosenCompany chosen("AB", "2011");
        ScriptedMessagePresenter boxes;
        OpenFixedAssetArchive();
        EXPECT_NE(FixedAssetArchive.Handle, 0);
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(ChosenCompany::counterValue("ba"), 0);
        CloseFixedAssetArchive();
    }
    // A company whose "ba" is gone but whose year still counts assets: the counter keeps its value
    // and the insert's refusal is shown.
    ChosenCompany chosen("AC", "2011");
    ASSERT_TRUE(ChosenCompany::putCounter("ba", 7));
    ScriptedMessagePresenter boxes;
    OpenFixedAssetArchive();
    EXPECT_NE(FixedAssetArchive.Handle, 0);
    // Status 2 is the answer to inserting a key that is already there. The open itself still
    // succeeds, as the handle shows, so the box concerns the counter only.
    EXPECT_EQ(boxes.texts(), QStringList({detail(2, "registrazione dati", QStringLiteral("progressivi"), 7689)}));
    EXPECT_EQ(ChosenCompany::counterValue("ba"), 7);
    CloseFixedAssetArchive();

    boxes.shown.clear();
    OpenWithholdingTaxArchive();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(ChosenCompany::counterValue("mra"), 0);
    EXPECT_EQ(ArchiveFieldSpec(WithholdingTaxArchive.Handle)->text(), WithholdingTaxRecord::Spec);
    CloseWithholdingTaxArchive();
}

TEST(ArchiveOpenClose, DeferredVatArchiveGivesTheChartItsAccountOnlyWhenMissing)
{
    TempDataDir dir;
    ChosenCompany chosen;
    ScriptedMessagePresenter boxes;
    OpenDeferredVatArchive();
    CloseDeferredVatArchive();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(ChosenCompany::counterValue("is"), 0);
    QString indexKey, primaryKey;
    ASSERT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, "00025", indexKey, primaryKey, AccountArchive.Read), 0);
    const AccountRecord& a = AccountArchive.Read;
    EXPECT_EQ(a.Name, QStringLiteral("Iva ad esigibilità differita"));
    EXPECT_EQ(a.MastroCode, "00002");
    EXPECT_EQ(a.Level, "s");
    EXPECT_EQ(a.Nature, "p");
    EXPECT_EQ(a.ContoCode, "00008");
    // The sort key joins the two parent codes and the account's own code, five characters each:
    // "00002", "00008" and "00025" give "000020000800025". The tagged names below likewise repeat
    // the name behind "s" and "ss", so they must change along with it.
    EXPECT_EQ(a.SortKey, "000020000800025");
    EXPECT_EQ(a.TypeTaggedName, QStringLiteral("sIva ad esigibilità differita"));
    EXPECT_EQ(a.GroupTaggedName, QStringLiteral("ssIva ad esigibilità differita"));
    EXPECT_EQ(a.ClosingBalance, 0);

    // With balances on it and a counter already moved, running the check again changes nothing.
    ASSERT_TRUE(ChosenCompany::putAccount("00025", "s", "00002", "00008", 10, 250.5, 20));
    ASSERT_TRUE(ChosenCompany::putCounter("is", 12));
    const QString before = accountText("00025");
    // Called directly because the "is" archive exists by now, and opening it would not run the
    // check. The second call shows that repeating it is harmless to the balances and the counter.
    EnsureDeferredVatAccount();
    EnsureDeferredVatAccount();
    EXPECT_EQ(accountText("00025"), before);
    EXPECT_EQ(ChosenCompany::counterValue("is"), 12);

    // An existing "is" archive is only opened: the chart is not looked at.
    ASSERT_EQ(VmxDelete(AccountArchive.Handle, "00025"), 0);
    OpenDeferredVatArchive();
    CloseDeferredVatArchive();
    EXPECT_EQ(accountText("00025"), "missing");
    EXPECT_TRUE(boxes.shown.empty());
}

// Several copies of the program opening a missing archive at once, a hundred times over: one
// creates it, no copy ever meets it half made (no status box at all), and nothing another copy
// wrote into it is lost to a second creation.
TEST(ArchiveOpenClose, CopiesCreatingTheSameArchiveAtOnceLoseNothing)
{
    TempDataDir dir;
    ChosenCompany chosen("AB", "2011", {});
    constexpr int Copies = 6;
    constexpr int Trials = 100;
    const QString base = dir.path();
    // The folders are made before the copies start, so the copies compete only for creating the
    // archive.
    for (int trial = 0; trial < Trials; ++trial)
        ASSERT_TRUE(QDir().mkdir(base + QStringLiteral("t%1").arg(trial)));
    const int failed = RunInCopies(Copies, [base](int copy) {
        ScriptedMessagePresenter boxes;
        bool written = true;
        for (int trial = 0; trial < Trials && written; ++trial) {
            DataPath = base + QStringLiteral("t%1/").arg(trial);
            OpenEntryDefaultsArchive();
            EntryDefaultsArchive.Write.clear();
            EntryDefaultsArchive.Write.CounterAccount = QString::number(copy);
            // The insert is tried only if the open succeeded. Each copy uses its own key, FV0 to
            // FV5, so the inserts cannot clash with one another. The first failure ends this
            // copy's loop through the written flag.
            written = LastArchiveStatus == 0
                && VmxPut(EntryDefaultsArchive.Handle, QStringLiteral("FV%1").arg(copy), EntryDefaultsArchive.Write,
                          WriteMode::Insert) == 0;
            CloseEntryDefaultsArchive();
        }
        // A copy reports only success or failure. One box or beep in any of its trials is enough
        // to count it as failed.
        return written && boxes.shown.empty() && boxes.beeps == 0;
    });
    EXPECT_EQ(failed, 0);
    for (int trial = 0; trial < Trials; ++trial) {
        DataPath = base + QStringLiteral("t%1/").arg(trial);
        OpenEntryDefaultsArchive();
        // A second creation could wipe a record after its insert had returned 0, so the copies'
        // own results are not enough. All 600 records, six in each of 100 folders, are looked up
        // again.
        for (int copy = 0; copy < Copies; ++copy) {
            QString indexKey, primaryKey;
            EXPECT_EQ(VmxGet(EntryDefaultsArchive.Handle, 0, ReadMode::Equal, QStringLiteral("FV%1").arg(copy), indexKey,
                             primaryKey, EntryDefaultsArchive.Read), 0) << trial << " " << copy;
        }
        CloseEntryDefaultsArchive();
    }
    // The loop leaves DataPath at the last folder, t99. It goes back to the base before chosen and
    // dir, which were set up with that path, are destroyed.
    DataPath = base;
}

} // namespace
