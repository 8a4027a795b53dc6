// The index rebuild window "VALL2", driven through its controls.
#include "accounts_windows/AccountWindowFixture.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramRunLock.h"
#include "core/isam/ArchiveFiles.h"
#include "core/windows/lists/ListControl.h"
#include "maintenance/IndexRebuild.h"
#include "maintenance/windows/VALL2.h"

#include <QFile>
#include <QPushButton>

namespace {

class IndexRebuildWindow : public AccountWindowTest {
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        // Archives the program installs or makes on first use, as a data directory in use has them.
        for (const RebuiltArchive& r : ArchivesRebuilt())
            if (&r.archive != &ArchiveDefs::DiaryArchive && !archive_files::dataExists(ArchiveFullName(r.archive))) {
                ASSERT_EQ(CreateArchive(ArchiveFullName(r.archive), r.archive), 0) << r.archive.Prefix;
            }
        ASSERT_EQ(program_run_lock::join(DataPath), 0);
    }
    void TearDown() override
    {
        program_run_lock::leave();
        AccountWindowTest::TearDown();
    }

    static QStringList lines(QWidget* window)
    {
        auto* list = find<ListControl>(window, "List1");
        QStringList out;
        for (int i = 0; i < list->ListCount(); ++i)
            out << list->item(i)->text();
        return out;
    }
};

TEST_F(IndexRebuildWindow, AFreshCompanyRebuildsCleanlyAndTheWindowCloses)
{
    auto* window = show(new VALL2);
    QTest::mouseClick(find<QPushButton>(window, "command1"), Qt::LeftButton);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("La ricostruzione degli indici è stata effettuata"));
    EXPECT_FALSE(window->isVisible());
}

// Payment terms whose records file is no archive at all: its line says so, the box asks for another
// run, the window stays open with its list and the other archives are rebuilt.
TEST_F(IndexRebuildWindow, AnArchiveThatCannotBeRepairedIsListedAndTheWindowStaysOpen)
{
    const QString terms = ArchiveFullName(ArchiveDefs::PaymentTermsArchive);
    QFile file(archive_files::filePath(terms, archive_files::DataExt));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(8192, char(0x55)));
    file.close();

    auto* window = show(new VALL2);
    QTest::mouseClick(find<QPushButton>(window, "command1"), Qt::LeftButton);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.startsWith(QStringLiteral("Ci sono errori negli archivi.")));
    EXPECT_TRUE(window->isVisible());
    const QStringList shown = lines(window);
    EXPECT_EQ(shown.filter(QStringLiteral("ERRORE su archivio ") + terms + QStringLiteral(".isd")).size(), 1) << shown.join(u'\n').toStdString();
    EXPECT_EQ(shown.filter(QStringLiteral("OK archivio ")).size(), shown.size() - 1);
    window->close();
}

} // namespace
