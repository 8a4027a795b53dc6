// The description history "dx": descriptions of registered entries, kept once each, as typed.
#include "core/archives/ArchiveCatalog.h"
#include "core/entry/DescriptionHistory.h"
#include "core/isam/ArchiveDump.h"
#include "support/FaultyDisk.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

namespace {

// The records of "dx" as the dump tool prints them, one a line, without its definition line.
std::string history()
{
    QStringList lines;
    if (archive_dump::dump(ArchiveFullName(ArchiveDefs::DescriptionHistory), lines) != 0)
        return "(illeggibile)";
    lines.removeFirst();
    return lines.join('\n').toStdString();
}

TEST(DescriptionHistory, KeepsEachDescriptionOnceAsTypedAndNoBlankOne)
{
    TempDataDir dir;
    ScriptedMessagePresenter boxes;

    AddDescriptionToHistory(QStringLiteral("   "));
    AddDescriptionToHistory(QString());
    EXPECT_EQ(history(), "(illeggibile)") << "a blank description does not even make the archive";

    AddDescriptionToHistory(QStringLiteral("Pagamento fornitore"));
    AddDescriptionToHistory(QStringLiteral("Fattura n. 12"));
    AddDescriptionToHistory(QStringLiteral("Pagamento fornitore"));
    AddDescriptionToHistory(QStringLiteral("  Incasso  "));
    AddDescriptionToHistory(QStringLiteral(" "));
    // Keys compare without their trailing blanks, as fixed-width keys do; the member keeps them.
    EXPECT_EQ(history(), "  Incasso |   Incasso   | 0\n"
                         "Fattura n. 12 | Fattura n. 12 | 0\n"
                         "Pagamento fornitore | Pagamento fornitore | 0");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(DescriptionHistory, AFailedWriteIsNotReportedAndKeepsNothing)
{
    TempDataDir dir;
    ScriptedMessagePresenter boxes;
    AddDescriptionToHistory(QStringLiteral("Fattura n. 12"));

    FaultyDisk disk;
    disk.setFull(true);
    AddDescriptionToHistory(QStringLiteral("Giroconto"));
    disk.setFull(false);

    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(history(), "Fattura n. 12 | Fattura n. 12 | 0");
}

} // namespace
