/*
 * Opens, closes, reads and writes the one-record settings archive, and builds the record a new
 * installation starts from. The read buffer holds the live settings; CopyParameterRecordForWrite
 * carries them into the write buffer, which PutParameterRecord can then store. The read and write
 * calls return their status and report nothing themselves.
 */
#include "core/records/ParameterRecord.h"
#include "core/records/ParameterRecordCalls.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"

ArchiveSlot<ParameterRecord> ParameterArchive;

void OpenParameterArchive(int position)
{
    OpenArchive(ArchiveDefs::ParameterArchive, position);
}

void CloseParameterArchive(int position)
{
    CloseArchive(ArchiveDefs::ParameterArchive, position);
}

std::int16_t GetParameterRecord(ParameterRecord& record)
{
    QString indexKey;
    QString primaryKey;
    return VmxGet(ParameterArchive.Handle, 0, ReadMode::Equal, QLatin1String(parameter_archive::RecordKey), indexKey,
        primaryKey, record);
}

std::int16_t PutParameterRecord(const ParameterRecord& record)
{
    return VmxPut(ParameterArchive.Handle, QLatin1String(parameter_archive::RecordKey), record, WriteMode::Write);
}

void CopyParameterRecordForWrite()
{
    const ParameterRecord& r = ParameterArchive.Read;
    ParameterRecord& w = ParameterArchive.Write;
    // Member numbers count from 1 in the order of members(), so adding or moving a member there
    // means revising these bounds: 65 is PreviewZoomSetting, 66 the fourth text list, 76
    // AlternativePaymentTermsWindow.
    for (int member = 1; member <= 3; ++member)
        w.copyMember(r, member, 1, 50);
    for (int member = 4; member <= 65; ++member)
        w.copyMember(r, member);
    w.copyMember(r, 66, 1, 20);
    for (int member = 67; member <= 76; ++member)
        w.copyMember(r, member);
}

ParameterRecord InstalledParameterRecord(const QString& dataPath)
{
    ParameterRecord p;
    p.MainWindowBackColor = 0xC0C0C0;
    p.PrintFontSetting = QStringLiteral("Courier New");
    p.MinimumVatDebit = 25.82;
    p.ToolbarVisible = 1;
    p.StatusPanelVisible = 1;
    p.TopMarginMm = 20;
    p.LeftMarginMm = 15;
    p.PrintFontSizeSetting = 10;
    p.LinesPerPageSetting = 60;
    p.SearchListMaxEntries = 30;
    p.DescriptionAutoComplete = 1;
    p.BackupReminderDays = 7;
    p.DocumentImageFormat = 1;
    p.ReservedNumber6 = 1;
    p.PreviewZoomSetting = QStringLiteral("100");
    // Joined without a separator, so dataPath must end in one: "C:/Dati/" gives
    // "C:/Dati/Immagini".
    p.ImagesFolder = dataPath + QStringLiteral("Immagini");
    p.NotesLayout = QStringLiteral("1");
    p.AlternativePaymentTermsWindow = QStringLiteral("0");
    return p;
}

// Writes through the caller's handle and leaves ParameterArchive untouched; DataPath must be set
// before the call.
std::int16_t WriteInstalledParameterRecord(ArchiveHandle handle)
{
    return VmxPut(handle, QLatin1String(parameter_archive::RecordKey), InstalledParameterRecord(DataPath), WriteMode::Write);
}
