// The VAT code table: reading the 25 slots, the duplicate check, saving as one unit, and two
// copies saving different tables at once.
#include "accounts/VatCodeTable.h"
#include "core/archives/InstalledArchives.h"
#include "core/archives/ProgramArchives.h"
#include "support/ProgramCopies.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

namespace {

class VatCodeTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(InstallMissingGlobalArchives(), 0);
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatCodeArchive), 0, 3, VatCodeArchive.Handle), 0);
    }
    void TearDown() override { VmxClose(VatCodeArchive.Handle); }

    static VatCodeRows rowsWithCodes(const QStringList& codes)
    {
        VatCodeRows rows;
        for (int slot = 0; slot < codes.size(); ++slot)
            rows[std::size_t(slot)].code = codes[slot];
        return rows;
    }

    // The slots as stored: "key code rate nd description" each.
    static QStringList stored()
    {
        QStringList lines;
        VatCodeRecord record;
        QString indexKey, key;
        VmxBOF(VatCodeArchive.Handle, 0);
        while (VmxGet(VatCodeArchive.Handle, 0, ReadMode::Next, QString(), indexKey, key, record) == 0)
            lines << QStringLiteral("%1|%2|%3|%4|%5").arg(key, record.Code).arg(record.Rate).arg(record.NonDeductiblePercent).arg(record.Description);
        return lines;
    }

    TempDataDir dir;
    ScriptedMessagePresenter messages;
};

TEST_F(VatCodeTable, ReadsTheInstalledSlotsAndShowsFreeOrUnreadableSlotsEmpty)
{
    // A stored percentage other than 100 is deductible; a slot without a code shows nothing of it.
    VatCodeRecord record;
    record.Rate = 7;
    record.Description = QStringLiteral("senza codice");
    ASSERT_EQ(VmxPut(VatCodeArchive.Handle, QStringLiteral("20"), record, WriteMode::Write), 0);
    record = {};
    record.Code = QStringLiteral("X");
    record.NonDeductiblePercent = 50;
    ASSERT_EQ(VmxPut(VatCodeArchive.Handle, QStringLiteral("21"), record, WriteMode::Write), 0);
    ASSERT_EQ(VmxDelete(VatCodeArchive.Handle, QStringLiteral("22")), 0);

    const VatCodeRows rows = ReadVatCodeTable(114);
    EXPECT_EQ(rows[1].code, QStringLiteral("01"));
    EXPECT_EQ(rows[1].rate, 22);
    EXPECT_FALSE(rows[1].nonDeductible);
    EXPECT_EQ(rows[1].description, QStringLiteral("Aliquota ordinaria 22%"));
    EXPECT_TRUE(rows[10].nonDeductible);
    EXPECT_TRUE(rows[0].code.isEmpty());
    EXPECT_TRUE(rows[20].description.isEmpty());
    EXPECT_FALSE(rows[21].nonDeductible);
    // The missing slot is reported at its row's position and shows empty, not the slot read before.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("Posizione:  136"))) << messages.shown[0].text.toStdString();
    EXPECT_TRUE(rows[22].code.isEmpty());
}

TEST_F(VatCodeTable, TheFirstCodeTypedTwiceInUpperCaseIsRefusedWithItsCount)
{
    const struct {
        QStringList codes;
        const char* refusal;
    } cases[] = {
        {{"1", "01", "22"}, ""},                                    // two different codes
        {{"a", "b", "A"}, "Il codice a è stato inserito 2 volte"},  // named as typed in the earlier row
        {{"4", "4", "x", "4"}, "Il codice 4 è stato inserito 3 volte"},
        {{"7", " 7", "7 "}, ""},                                    // blanks count as typed
        {{"", "B", "C", "C", "B"}, "Il codice B è stato inserito 2 volte"},
        {{" ", " ", ""}, ""},                                       // blank codes are never reported
    };
    for (const auto& c : cases)
        EXPECT_EQ(DuplicateVatCodeText(rowsWithCodes(c.codes)), QString::fromUtf8(c.refusal)) << c.codes.join(u',').toStdString();
}

TEST_F(VatCodeTable, ASaveWritesAllTwentyFiveSlotsAsTyped)
{
    VatCodeRows rows = rowsWithCodes({" 1", "a"});
    rows[0].rate = 4.5;
    rows[0].nonDeductible = true;
    rows[0].description = QStringLiteral("Quattro e mezzo");
    rows[24].rate = 10;  // a rate without a code is kept
    ASSERT_TRUE(SaveVatCodeTable(rows));
    const QStringList lines = stored();
    ASSERT_EQ(lines.size(), 25);
    EXPECT_EQ(lines[0], QStringLiteral("0| 1|4.5|100|Quattro e mezzo"));
    EXPECT_EQ(lines[1], QStringLiteral("01|a|0|0|"));
    EXPECT_EQ(lines[2], QStringLiteral("02||0|0|"));
    EXPECT_EQ(lines[24], QStringLiteral("24||10|0|"));
    EXPECT_TRUE(messages.shown.empty());
}

// Two copies save different tables at the same time, again and again: the table left is one of
// the two, whole.
TEST_F(VatCodeTable, TwoCopiesSavingAtOnceLeaveOneTableWhole)
{
    VmxClose(VatCodeArchive.Handle);
    const int failed = RunInCopies(2, [](int copy) {
        if (VmxOpen(ArchiveFullName(ArchiveDefs::VatCodeArchive), 0, 3, VatCodeArchive.Handle) != 0)
            return false;
        VatCodeRows rows;
        for (int slot = 0; slot < VatCodeSlots; ++slot) {
            rows[std::size_t(slot)].code = QString::number(slot);
            rows[std::size_t(slot)].description = QStringLiteral("copia %1").arg(copy);
        }
        for (int save = 0; save < 20; ++save) {
            if (!SaveVatCodeTable(rows))
                return false;
        }
        return true;
    });
    EXPECT_EQ(failed, 0);
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatCodeArchive), 0, 3, VatCodeArchive.Handle), 0);
    const VatCodeRows rows = ReadVatCodeTable(114);
    for (const VatCodeRow& row : rows)
        EXPECT_EQ(row.description, rows[0].description);
    EXPECT_TRUE(rows[0].description.startsWith(QStringLiteral("copia ")));
}

} // namespace
