// The yearly list's work kept in three files of the company and year, and read back.
#include "core/RunValues.h"
#include "lists/SavedWorkLists.h"
#include "support/NoRoomForFiles.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The company code and the year are globals that go into the file names, as in ECMR2008.dat, so
// the constructor sets them before each test; the files themselves land in the temporary data
// folder.
class SavedWorkListsTest : public ::testing::Test {
protected:
    TempDataDir dir;
    ScriptedMessagePresenter boxes;

    SavedWorkListsTest()
    {
        CompanyCode = QStringLiteral("MR");
        CurrentYear = QStringLiteral("2008");
    }

    // A file that can't be opened gives "(missing)", which keeps an absent file apart from an
    // empty one; the tests compare with "" where an empty list was saved.
    static QByteArray content(const QString& prefix)
    {
        QFile file(SavedListFilePath(prefix));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // ASSERT_TRUE needs a function returning void and leaves only this helper when it fails. The
    // file is closed, and so written out, when the QFile goes out of scope.
    static void put(const QString& prefix, const QByteArray& bytes)
    {
        QFile file(SavedListFilePath(prefix));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

SavedDeclarant declarant()
{
    SavedDeclarant saved;
    saved.data = {.TaxCode = QStringLiteral(" rssmra70a01h501s"),
                  .VatNumber = QStringLiteral("01234567897"),
                  .BirthDate = QStringLiteral("__/__/____"),
                  .CompanyName = QStringLiteral("Società Forlì & C."),
                  .SeatTown = QStringLiteral("Forlì"),
                  .SeatProvince = QStringLiteral("FC"),
                  .IntermediaryTaxCode = QStringLiteral("MNTLCU75C15F839O"),
                  .CafNumber = QStringLiteral("123"),
                  .CommitmentType = 1,
                  .CommitmentDate = QStringLiteral("15/02/2009")};
    saved.vatCodePositions[0] = 0;
    saved.vatCodePositions[12] = 12;
    saved.vatCodePositions[47] = 3;
    return saved;
}

// A customer row has nine cells and a supplier row ten, the last one empty in both. That last cell
// isn't written, so with the account code in front a group takes nine lines for a customer and ten
// for a supplier.
const AnnualList customers = {
    {{QStringLiteral("A && B srl"), QStringLiteral("01234567897"), QStringLiteral("VRDGPP80A01L219M"), QStringLiteral(" 1250"),
      QStringLiteral(" 275"), QStringLiteral(" 0"), QStringLiteral(" 0"), QStringLiteral("-3"), QString()},
     QStringLiteral("10001")},
    {{QStringLiteral("Rossi"), QString(), QString(), QStringLiteral(" 1250.5"), QStringLiteral(" 0"), QStringLiteral(" 0"),
      QStringLiteral(" 0"), QStringLiteral(" 0"), QString()},
     QString()}};  // entered by hand
const AnnualList suppliers = {{{QStringLiteral("Bianchi"), QStringLiteral("02222222222"), QString(), QStringLiteral(" 100"),
                                QStringLiteral(" 22"), QStringLiteral(" 0"), QStringLiteral(" 0"), QStringLiteral(" 0"),
                                QStringLiteral(" 7"), QString()},
                               QStringLiteral("20001")}};

TEST_F(SavedWorkListsTest, SavedAndOpenedAsTheyWere)
{
    ASSERT_TRUE(SaveWorkLists(declarant(), customers, suppliers));
    EXPECT_EQ(boxes.shown.back().text, "Operazione effettuata");
    EXPECT_EQ(boxes.shown.back().style, 64);
    EXPECT_TRUE(QFile::exists(dir.path() + "ECMR2008.dat"));

    const QByteArray dg = content("DG"), ec = content("EC"), ef = content("EF");
    const QStringList dgLines = SavedFileLines(dg);
    // 17 lines of declarant data and 48 positions make 65.
    ASSERT_EQ(dgLines.size(), 65);
    EXPECT_TRUE(dg.endsWith("\r\n"));
    EXPECT_EQ(dgLines.mid(0, 4), (QStringList{"0", " rssmra70a01h501s", "01234567897", "Società Forlì & C."}));
    // The accented letters take one byte each in the file, while SavedFileLines gives them back as
    // text.
    EXPECT_TRUE(dg.contains("Societ\xE0 Forl\xEC & C.\r\n"));
    EXPECT_EQ(dgLines[11], "-1");
    EXPECT_EQ(dgLines[16], "1");
    EXPECT_EQ(dgLines[17], " 0");
    EXPECT_EQ(dgLines[18], "-1");
    EXPECT_EQ(dgLines[29], " 12");
    EXPECT_EQ(dgLines[64], " 3");
    // The doubled ampersand of the cell is saved as a single one and must be doubled again on
    // opening, or the comparison with the original customers fails. The row entered by hand starts
    // with an empty line in place of its account code.
    EXPECT_EQ(ec,
              "10001\r\nA & B srl\r\n01234567897\r\nVRDGPP80A01L219M\r\n 1250\r\n 275\r\n 0\r\n 0\r\n-3\r\n"
              "\r\nRossi\r\n\r\n\r\n 1250.5\r\n 0\r\n 0\r\n 0\r\n 0\r\n");
    EXPECT_EQ(SavedFileLines(ef).size(), 10);

    // The answer has to be queued before the call that asks. In these tests 6 lets the work go on
    // and 7 makes it stop.
    boxes.queueAnswer(6);
    const std::optional<SavedWork> work = OpenSavedWorkLists();
    ASSERT_TRUE(work);
    EXPECT_EQ(boxes.shown.back().style, 292);
    EXPECT_EQ(work->customers, customers);
    EXPECT_EQ(work->suppliers, suppliers);
    EXPECT_EQ(work->declarant.data.TaxCode, " rssmra70a01h501s");
    EXPECT_EQ(work->declarant.vatCodePositions, declarant().vatCodePositions);
    EXPECT_EQ(work->declarant.data.CommitmentType, 1);

    // Saved again after opening: the same bytes.
    boxes.queueAnswer(6);
    ASSERT_TRUE(SaveWorkLists(work->declarant, work->customers, work->suppliers));
    EXPECT_EQ(content("DG"), dg);
    EXPECT_EQ(content("EC"), ec);
    EXPECT_EQ(content("EF"), ef);
}

TEST_F(SavedWorkListsTest, QuestionsAndMissingFiles)
{
    // No declarant file: nothing to open, and saving asks nothing even over list files.
    put("EC", "stale\r\n");
    EXPECT_FALSE(OpenSavedWorkLists());
    EXPECT_EQ(boxes.shown.back().text, "Non esistono dati salvati");
    EXPECT_EQ(boxes.shown.back().style, 48);
    ASSERT_TRUE(SaveWorkLists(SavedDeclarant(), {}, {}));
    // One message came from the failed opening and one from the save, so no question was asked in
    // between.
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(content("EC"), "");

    // Answered No: the first set stays.
    boxes.queueAnswer(7);
    EXPECT_FALSE(SaveWorkLists(declarant(), customers, suppliers));
    EXPECT_EQ(boxes.shown.back().text, "Esistono già dei dati salvati, sovrascrivere ?");
    EXPECT_EQ(boxes.shown.back().style, 292);
    EXPECT_EQ(content("EC"), "");
    boxes.queueAnswer(7);
    EXPECT_FALSE(OpenSavedWorkLists());

    // Empty lists come back empty; the list files' complete groups only.
    boxes.queueAnswer(6);
    ASSERT_TRUE(OpenSavedWorkLists());
    QByteArray twenty, eight;
    // Twenty lines make two customer groups of nine, with two lines left over and dropped. The
    // second group starts at line "9" and its cells are "10" to "17" plus the empty last one.
    for (int i = 0; i < 20; ++i)
        twenty += QByteArray::number(i) + "\r\n";
    // Eight lines are fewer than the ten of a supplier group, so no supplier comes back.
    for (int i = 0; i < 8; ++i)
        eight += "x\r\n";
    put("EC", twenty);
    put("EF", eight);
    boxes.queueAnswer(6);
    const std::optional<SavedWork> work = OpenSavedWorkLists();
    ASSERT_TRUE(work);
    ASSERT_EQ(work->customers.size(), 2u);
    EXPECT_EQ(work->customers[1].accountCode, "9");
    EXPECT_EQ(work->customers[1].cells.size(), 9);
    EXPECT_EQ(work->customers[1].cells[8], "");
    EXPECT_TRUE(work->suppliers.empty());
    // A list file that is gone counts as an empty list; only the declarant file decides whether
    // there is something to open.
    QFile::remove(SavedListFilePath("EF"));
    boxes.queueAnswer(6);
    EXPECT_TRUE(OpenSavedWorkLists()->suppliers.empty());
}

TEST_F(SavedWorkListsTest, AFailedSaveIsReportedAndLeavesTheFilesWhole)
{
    ASSERT_TRUE(SaveWorkLists(declarant(), customers, suppliers));
    const QByteArray dg = content("DG");
    boxes.queueAnswer(6);
    {
        // The lack of room lasts only for this block, so the files are read back afterwards under
        // normal conditions.
        NoRoomForFiles full;
        EXPECT_FALSE(SaveWorkLists(SavedDeclarant(), {}, {}));
    }
    // The message names the declarant file, and its bytes must still be those of the first save
    // although the user agreed to overwrite them.
    EXPECT_EQ(boxes.shown.back().text, "Impossibile salvare il file: " + SavedListFilePath("DG"));
    EXPECT_EQ(boxes.shown.back().style, 48);
    EXPECT_EQ(content("DG"), dg);
}

} // namespace
