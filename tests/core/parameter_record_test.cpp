/*
 * Checks the parameter record and the global archive that holds it. One test fills both buffers of
 * ParameterArchive and sees which elements CopyParameterRecordForWrite carries from Read to Write.
 * The others work in a temporary data folder, where InstallMissingGlobalArchives has to run before
 * the archive can be read or opened without an error.
 */
#include "core/archives/InstalledArchives.h"
#include "core/records/ParameterRecord.h"

#include "core/RunValues.h"
#include "core/isam/StatusReport.h"
#include "core/messages/ShowMessage.h"
#include "support/TempDataDir.h"
#include "support/ScriptedMessages.h"
#include "support/StoredParameters.h"

#include <gtest/gtest.h>

namespace {

// Puts a value into every element of every member, different for each member.
void fillAll(Record& r, const QString& tag)
{
    // Members are numbered from 1, and the text built below names its place: with tag w, element 0
    // of member 79 holds w79.0.
    for (int m = 1; m <= r.memberCount(); ++m) {
        FieldRef f = r.field(m);
        for (int i = 0; i < f.count; ++i) {
            switch (f.type) {
            case FieldType::Text: f.texts()[i] = tag + QString::number(m) + u'.' + QString::number(i); break;
            case FieldType::Double: f.doubles()[i] = m + 0.5; break;
            case FieldType::Int16: f.int16s()[i] = std::int16_t(m); break;
            case FieldType::Int32: f.int32s()[i] = m * 1000; break;
            }
        }
    }
}

} // namespace

TEST(ParameterRecord, CopyForWriteLeavesElementZeroAndLastThreeTextsAlone)
{
    ParameterArchive = {};
    fillAll(ParameterArchive.Read, QStringLiteral("r"));
    fillAll(ParameterArchive.Write, QStringLiteral("w"));
    CopyParameterRecordForWrite();

    ParameterRecord& w = ParameterArchive.Write;
    ParameterRecord& r = ParameterArchive.Read;
    for (int m = 1; m <= r.memberCount(); ++m) {
        const FieldRef to = w.field(m);
        const FieldRef from = r.field(m);
        for (int i = 0; i < to.count; ++i) {
            // Element 0 of members 1 to 3 and 66 must keep its Write value, as must elements above
            // 50 of members 1 to 3 and all members after 76. In member 2, element 0 stays w2.0,
            // element 50 becomes r2.50 and element 51 stays w2.51.
            const bool arrayHead = (m <= 3 || m == 66) && i == 0;
            const bool arrayTail = m <= 3 && i > 50;
            const bool copied = !arrayHead && !arrayTail && m <= 76;
            switch (to.type) {
            case FieldType::Text:
                // Comparing with the flag checks both ways: a copied text must match, and one left
                // alone must still differ, which the tags r and w ensure.
                EXPECT_EQ(to.texts()[i] == from.texts()[i], copied) << "member " << m << " element " << i;
                break;
            case FieldType::Double: EXPECT_EQ(to.doubles()[i], from.doubles()[i]) << m; break;
            case FieldType::Int16: EXPECT_EQ(to.int16s()[i], from.int16s()[i]) << m; break;
            case FieldType::Int32: EXPECT_EQ(to.int32s()[i], from.int32s()[i]) << m; break;
            }
        }
    }
    EXPECT_EQ(w.ReservedText12, QStringLiteral("w79.0"));
}

TEST(ParameterRecord, InstalledArchiveHoldsAnUnstartedRecordWithUsableSettings)
{
    TempDataDir dir;
    ASSERT_EQ(InstallMissingGlobalArchives(), 0);

    ScriptedMessagePresenter messages;
    // Starts at a value other than 0, so the check below passes only if the call stores its
    // status.
    std::int16_t status = -1;
    const ParameterRecord p = StoredParameterRecord(&status);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(messages.shown.empty());

    EXPECT_EQ(p.ParametersInitialised, 0);
    EXPECT_EQ(p.PrintFontSetting, QStringLiteral("Courier New"));
    EXPECT_GT(p.PrintFontSizeSetting, 0);
    EXPECT_GT(p.LinesPerPageSetting, 0);
    EXPECT_EQ(p.PreviewZoomSetting, QStringLiteral("100"));
    EXPECT_EQ(p.StatusPanelVisible, 1);
    EXPECT_GT(p.BackupReminderDays, 0);
    EXPECT_EQ(p.ImagesFolder, DataPath + QStringLiteral("Immagini"));
}

TEST(ParameterRecord, OpeningAMissingArchiveIsReportedAtItsPosition)
{
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    OpenParameterArchive();
    EXPECT_EQ(LastArchiveStatus, 13);
    // Stops the test on any other count, since the lines below index both messages.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("ERRORE DOS"));
    EXPECT_TRUE(messages.shown[1].text.contains(QStringLiteral("Archivio: parametri")));
    EXPECT_TRUE(messages.shown[1].text.endsWith(QStringLiteral("Posizione:  1310")));
}

TEST(ParameterRecord, OpenAndCloseFollowTheRulesOfEveryArchive)
{
    TempDataDir dir;
    ASSERT_EQ(InstallMissingGlobalArchives(), 0);
    ScriptedMessagePresenter messages;
    ParameterArchive = {};
    CloseParameterArchive();
    EXPECT_TRUE(messages.shown.empty()) << "a never-opened archive has nothing to close";

    OpenParameterArchive();
    // Kept aside because the next open may overwrite the field.
    const ArchiveHandle first = ParameterArchive.Handle;
    OpenParameterArchive();
    const ArchiveHandle second = ParameterArchive.Handle;
    CloseParameterArchive();
    EXPECT_EQ(ParameterArchive.Handle, 0);
    EXPECT_EQ(ArchiveFieldSpec(first), nullptr) << "opening again releases the earlier connection";
    EXPECT_EQ(ArchiveFieldSpec(second), nullptr);
    // The handle is 0 by now, so a repeated close must be as silent as the one before any open.
    CloseParameterArchive();
    EXPECT_TRUE(messages.shown.empty());
}
