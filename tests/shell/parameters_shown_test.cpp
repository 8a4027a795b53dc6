// The settings as the parameters window shows and stores them, and the file "rr".
#include "core/archives/InstalledArchives.h"
#include "core/isam/StatusReport.h"
#include "core/records/ParameterRecord.h"
#include "shell/DataDirectory.h"
#include "shell/FirstField.h"
#include "shell/ParametersShown.h"
#include "support/NoRoomForFiles.h"
#include "support/ScriptedMessages.h"
#include "support/StoredParameters.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <utility>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// An unreadable file gives "(missing)", which keeps it apart from an empty file in a comparison.
QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(missing)");
}

// Gives each test its own data directory with installed archives, and with the settings already
// read into ParameterArchive.Read. The directory is declared before the message presenter, so it
// is destroyed after it.
class StoredParameters : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The archives have to exist before the settings can be read from them.
        ASSERT_EQ(InstallMissingGlobalArchives(), 0);
        ReadParametersForWindow();
    }

    // Stores the record and reads it as the window does.
    void store(const ParameterRecord& record)
    {
        ASSERT_EQ(StoreParameterRecord(record), 0);
        // Reading back makes ParameterArchive.Read hold what came from the archive and not the
        // caller's copy.
        ReadParametersForWindow();
    }

    TempDataDir dir;
    ScriptedMessagePresenter messages;
};

TEST(DocumentImageOption, SevenValuesAndTheirBoxesBothWays)
{
    struct Case {
        int option;
        DocumentImageBoxes boxes;
    };
    // The option is a sum: purchases count 1, sales 2, and the confirmation adds 10 when at least
    // one of them is ticked. So 12 is sales with confirmation, and 13 is all three (1 + 2 + 10).
    const Case cases[] = {{0, {false, false, false}}, {1, {true, false, false}}, {2, {false, true, false}},
                          {3, {true, true, false}},   {11, {true, false, true}}, {12, {false, true, true}},
                          {13, {true, true, true}}};
    for (const Case& c : cases) {
        const DocumentImageBoxes shown = DocumentImageBoxesOf(c.option);
        EXPECT_EQ(shown.purchases, c.boxes.purchases) << c.option;
        EXPECT_EQ(shown.sales, c.boxes.sales) << c.option;
        EXPECT_EQ(shown.confirmation, c.boxes.confirmation) << c.option;
        // Going back from the boxes must give the same number, so the seven options and their box
        // sets match one to one.
        EXPECT_EQ(DocumentImageOptionOf(c.boxes), c.option);
    }
    // "Richiesta conferma" alone counts for nothing; a value outside the table ticks no box.
    EXPECT_EQ(DocumentImageOptionOf({false, false, true}), 0);
    // 10 would be the confirmation with neither purchases nor sales, so it counts as outside the
    // table like 4 and 14.
    for (int outside : {4, 10, 14, -1}) {
        const DocumentImageBoxes shown = DocumentImageBoxesOf(outside);
        EXPECT_FALSE(shown.purchases || shown.sales || shown.confirmation) << outside;
    }
}

TEST(StoredIntegers, RoundToTheNearestAndHalvesToTheEvenOneWithinSixteenBits)
{
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Values beyond
    // sixteen bits stop at the limit instead of wrapping, so 40000 gives 32767 and -40000 gives
    // -32768.
    const std::pair<double, int> cases[] = {{0, 0},     {2.5, 2},     {3.5, 4},     {2.49, 2},     {2.51, 3},
                                            {-2.5, -2}, {32767, 32767}, {40000, 32767}, {-40000, -32768}};
    for (const auto& [value, stored] : cases)
        EXPECT_EQ(StoredInteger(value), stored) << value;
}

TEST_F(StoredParameters, ShownSearchEntriesOfZeroBecomeFiftyInTheReadBuffer)
{
    // Starting from the record read in SetUp leaves the members not set here at their installed
    // values.
    ParameterRecord record = ParameterArchive.Read;
    record.SearchListMaxEntries = 0;
    record.DialogBackgroundOption = 5;
    record.PrintOrientation = 1;
    record.NotesLayout = QString();
    store(record);
    const ParametersShown shown = ShownParameters(ParameterArchive.Read);
    EXPECT_EQ(shown.searchEntries, 50);
    // Showing the settings is not free of side effects: the 50 that replaces a stored 0 is also
    // put into ParameterArchive.Read.
    EXPECT_EQ(ParameterArchive.Read.SearchListMaxEntries, 50);
    // The stored 5 matches no dialog style, and -1 means that no button is chosen.
    EXPECT_EQ(shown.dialogStyle, -1);
    EXPECT_EQ(shown.orientation, 1);
    EXPECT_EQ(shown.notesLayout, 1);  // an empty layout is the notebook
}

// "Mostra toolbar" shows whether the toolbar is there: the first start's 2 leaves it shown.
TEST_F(StoredParameters, TheToolbarBoxIsTickedUnlessTheToolbarIsHidden)
{
    for (const auto& [stored, ticked] : {std::pair{0, false}, {1, true}, {2, true}}) {
        ParameterRecord record = ParameterArchive.Read;
        record.ToolbarVisible = std::int16_t(stored);
        // The record is passed straight in without being stored, since only the translation of its
        // value is tested.
        EXPECT_EQ(ShownParameters(record).toolbar, ticked) << stored;
    }
}

TEST_F(StoredParameters, ASaveReplacesZeroCountsClearsReservedMembersAndKeepsTheRest)
{
    // The members set here get values that differ from what a save would write over them, so the
    // checks at the end can tell cleared, kept and replaced members apart.
    ParameterRecord record = ParameterArchive.Read;
    record.ReservedTextList1[0] = "head";
    // A later element is filled along with element 0, to show that the save empties only the head
    // and not the whole list.
    record.ReservedTextList1[7] = "kept list";
    record.ReservedTextList4[0] = "head";
    record.ReservedTextList4[20] = "kept tail";
    record.ReservedText2 = "cleared";
    record.ReservedAmount5 = 5;
    record.ReservedFlag3 = 3;
    record.ReservedFlag12 = 12;
    record.ReservedNumber2 = 2;
    record.ReservedNumber4 = 4;
    record.ReservedText6 = "kept";
    record.ReservedText9 = "cleared";
    record.ReservedText11 = "cleared";
    // This 1 and the 0 in ReservedNumber6 are the opposite of what the save writes, so neither
    // check can pass by chance.
    record.SearchListShowsPreceding = 1;
    record.ReservedNumber6 = 0;
    record.ParametersInitialised = 1;
    record.DialogBackgroundOption = 5;
    record.DocumentImageFormat = 7;
    record.NotesLayout = "3";
    store(record);

    // Starting from the stored settings means that only the fields changed below differ from the
    // record.
    ParametersShown shown = ShownParameters(ParameterArchive.Read);
    // Each zero count has a replacement of its own: 10 for the font size, 65 lines, 2 search
    // entries and 1 backup day.
    shown.fontSize = 0;
    shown.linesPerPage = 0;
    shown.searchEntries = 0;
    shown.backupDays = 0;
    shown.printFont.clear();
    // Both margins are halves and round to the even millimetre: 12.5 becomes 12 and 13.5 becomes
    // 14. Rounding halves up would give 13 for the first.
    shown.topMargin = 12.5;
    shown.leftMargin = 13.5;
    // The values -1, 0 and 0 in these three options mean that no button is chosen, so the stored
    // 5, 7 and "3" have to survive the save.
    shown.dialogStyle = -1;
    shown.imageFormat = 0;
    shown.notesLayout = 0;
    // Confirmation with neither purchases nor sales is stored as option 0.
    shown.imageConfirmation = true;
    shown.spreadsheetPath = "/usr/bin/localc";
    StoreParameters(shown);
    EXPECT_TRUE(messages.shown.empty());

    // Emptying the buffer first proves that the values checked below come from the archive and not
    // from what the save left in memory.
    ParameterArchive.Read = {};
    ReadParametersForWindow();
    const ParameterRecord& r = ParameterArchive.Read;
    EXPECT_EQ(r.PrintFontSizeSetting, 10);
    EXPECT_EQ(r.LinesPerPageSetting, 65);
    // A zero entered in the window is stored as 2, whereas a zero found in the record is shown as
    // 50. The two rules are separate.
    EXPECT_EQ(r.SearchListMaxEntries, 2);
    EXPECT_EQ(r.BackupReminderDays, 1);
    EXPECT_EQ(r.PrintFontSetting, "Courier New");
    EXPECT_EQ(r.TopMarginMm, 12);
    EXPECT_EQ(r.LeftMarginMm, 14);
    EXPECT_EQ(r.DocumentImageOption, 0);
    EXPECT_EQ(r.SpreadsheetProgramPath, "/usr/bin/localc");
    EXPECT_EQ(r.SearchListShowsPreceding, 0);
    EXPECT_EQ(r.ReservedNumber6, 1);
    // Options without a chosen button keep what was stored.
    EXPECT_EQ(r.DialogBackgroundOption, 5);
    EXPECT_EQ(r.DocumentImageFormat, 7);
    EXPECT_EQ(r.NotesLayout, "3");
    // Reserved members: some cleared, some kept, element 0 of the lists and the last texts emptied.
    EXPECT_EQ(r.ReservedTextList1[0], "");
    EXPECT_EQ(r.ReservedTextList1[7], "kept list");
    EXPECT_EQ(r.ReservedTextList4[0], "");
    EXPECT_EQ(r.ReservedTextList4[20], "kept tail");
    EXPECT_EQ(r.ReservedText2, "");
    EXPECT_EQ(r.ReservedAmount5, 0);
    EXPECT_EQ(r.ReservedFlag3, 0);
    EXPECT_EQ(r.ReservedFlag12, 12);
    EXPECT_EQ(r.ReservedNumber2, 0);
    EXPECT_EQ(r.ReservedNumber4, 4);
    EXPECT_EQ(r.ReservedText6, "kept");
    EXPECT_EQ(r.ReservedText9, "");
    EXPECT_EQ(r.ReservedText11, "");
    // A save must keep this mark, because ReadStartupParameters goes by it to tell a started
    // record from a first run.
    EXPECT_EQ(r.ParametersInitialised, 1);
}

TEST_F(StoredParameters, WhatIsShownIsStoredAndShownAgain)
{
    // Fields not set here keep their defaults, which is why statusPanel and imagePurchases are
    // expected to be false afterwards.
    ParametersShown shown;
    shown.dialogStyle = 2;
    shown.notesLayout = 2;
    shown.toolbar = true;
    shown.mainPicture = true;
    shown.backColour = 0x336699;
    shown.alternativePaymentTerms = true;
    // The counts and the print font differ from the replacements for empty input, so a field that
    // got lost on the way would be noticed.
    shown.searchEntries = 40;
    shown.backupDays = 9;
    shown.zoom = "85";
    shown.orientation = 1;
    shown.leftMargin = 11;
    shown.topMargin = 21;
    shown.linesPerPage = 70;
    shown.fontSize = 9;
    shown.printFont = "Liberation Mono";
    shown.minimumVatDebit = 77.47;
    shown.nonDeductibleToCost = true;
    shown.externalSpreadsheet = true;
    shown.spreadsheetPath = "/usr/bin/localc";
    shown.imageSales = true;
    shown.imageConfirmation = true;
    shown.imageFormat = 3;
    shown.imagesFolder = "/srv/immagini";
    StoreParameters(shown);
    ParameterArchive.Read = {};
    ReadParametersForWindow();

    const ParametersShown again = ShownParameters(ParameterArchive.Read);
    // The stored forms vary: the notes layout is a digit kept as text, one tick is stored as "1"
    // and another as "s".
    EXPECT_EQ(ParameterArchive.Read.NotesLayout, "2");
    EXPECT_EQ(ParameterArchive.Read.AlternativePaymentTermsWindow, "1");
    EXPECT_EQ(ParameterArchive.Read.NonDeductibleToCost, "s");
    // Sales (2) plus confirmation (10); reading 12 back must give those two boxes and leave
    // purchases clear.
    EXPECT_EQ(ParameterArchive.Read.DocumentImageOption, 12);
    EXPECT_EQ(again.dialogStyle, 2);
    EXPECT_EQ(again.notesLayout, 2);
    EXPECT_TRUE(again.toolbar);
    EXPECT_FALSE(again.statusPanel);
    EXPECT_TRUE(again.mainPicture);
    EXPECT_EQ(again.backColour, 0x336699);
    EXPECT_TRUE(again.alternativePaymentTerms);
    EXPECT_EQ(again.searchEntries, 40);
    EXPECT_EQ(again.backupDays, 9);
    EXPECT_EQ(again.zoom, "85");
    EXPECT_EQ(again.orientation, 1);
    EXPECT_EQ(again.leftMargin, 11);
    EXPECT_EQ(again.topMargin, 21);
    EXPECT_EQ(again.linesPerPage, 70);
    EXPECT_EQ(again.fontSize, 9);
    EXPECT_EQ(again.printFont, "Liberation Mono");
    // An exact comparison: the amount has to come back without any rounding.
    EXPECT_EQ(again.minimumVatDebit, 77.47);
    EXPECT_TRUE(again.nonDeductibleToCost);
    EXPECT_TRUE(again.externalSpreadsheet);
    EXPECT_EQ(again.spreadsheetPath, "/usr/bin/localc");
    EXPECT_FALSE(again.imagePurchases);
    EXPECT_TRUE(again.imageSales);
    EXPECT_TRUE(again.imageConfirmation);
    EXPECT_EQ(again.imageFormat, 3);
    EXPECT_EQ(again.imagesFolder, "/srv/immagini");
}

TEST(RrFile, WrittenWholeReadBackAndAPathThatReadingWouldCutIsQuoted)
{
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    const QString rr = dir.configPath() + "rr";
    // The last two fields would not survive as plain text: reading stops at a comma and trims
    // blanks at the ends. SaveRr therefore has to quote them.
    for (const QString& field : {QStringLiteral("mono"), QStringLiteral("/srv/studio/"), QStringLiteral("/srv/studio, rossi/"),
                                 QStringLiteral(" /srv/blank/")}) {
        ASSERT_TRUE(SaveRr(field));
        EXPECT_EQ(ReadFirstField(rr), field);
    }
    // The last field of the loop is in the file: the quotes keep its leading blank.
    EXPECT_EQ(fileText(rr), "\" /srv/blank/\"\n");
    // A shorter text after a longer one shows that nothing of the former content is left behind.
    ASSERT_TRUE(SaveRr("mono"));
    EXPECT_EQ(fileText(rr), "mono\n");
    EXPECT_TRUE(messages.shown.empty());
}

TEST(RrFile, AFailedWriteTellsWhyAndLeavesTheOldFile)
{
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    const QString rr = dir.configPath() + "rr";
    ASSERT_TRUE(SaveRr("/srv/studio/"));
    // Starts as true so that only SaveRr's own answer can make it false.
    bool written = true;
    QString why;
    {
        // Limited to this block, so that the shortage is over before the file is read for the
        // checks.
        NoRoomForFiles full;
        written = SaveRr("mono", &why);
    }
    EXPECT_FALSE(written);
    // With `why` given, the reason goes to the caller, and SaveRr shows no message itself.
    EXPECT_EQ(why, "Il sistema non ha consentito la scrittura nel file \"" + rr + "\" perché lo spazio sul disco è esaurito.");
    EXPECT_TRUE(messages.shown.empty());
    // The old line is still whole, so a failed write must not have emptied the file first.
    EXPECT_EQ(fileText(rr), "/srv/studio/\n");
}

TEST(ServerProgramPath, TheProgramsNameInAnyCaseNamesTheServerFolder)
{
    EXPECT_EQ(ServerProgramPathOf("/srv/studio/"), "/srv/studio/Zelpa6-Vestoria");
    // A missing final "/" is added, so both spellings of the folder give the same path.
    EXPECT_EQ(ServerProgramPathOf("/srv/studio"), "/srv/studio/Zelpa6-Vestoria");
    EXPECT_TRUE(IsServerProgramPath("/srv/studio/Zelpa6-Vestoria"));
    EXPECT_TRUE(IsServerProgramPath("/srv/studio/ZELPA6-VESTORIA"));
    EXPECT_FALSE(IsServerProgramPath(""));
    // The name alone is refused because it has no folder; the next two fail because the name must
    // be a whole path component with nothing after it.
    EXPECT_FALSE(IsServerProgramPath("Zelpa6-Vestoria"));
    EXPECT_FALSE(IsServerProgramPath("/srv/studioZelpa6-Vestoria"));
    EXPECT_FALSE(IsServerProgramPath("/srv/studio/Zelpa6-Vestoria.exe"));
    // The final "/" stays, as a data path needs it: file names are appended to it directly.
    EXPECT_EQ(ServerFolderOf("/srv/studio/ZELPA6-VESTORIA"), "/srv/studio/");
}

} // namespace
