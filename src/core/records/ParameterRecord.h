#pragma once

#include "core/isam/ArchiveSlot.h"
#include "core/isam/Record.h"

#include <QString>
#include <array>
#include <cstdint>

// The program settings: one record, key "1", shared by every company, year and workstation.
// The read buffer of ParameterArchive is the program's live settings for the whole run.
struct ParameterRecord : RecordOf<ParameterRecord> {
    static constexpr const char* Spec =
        "A51$,A51$,A51$,&,$,$,$,$,$,"
        "#,#,#,#,#,#,#,#,#,#,#,#,#,"
        "%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,"
        "#,#,#,#,#,#,#,#,#,#,"
        "$,A21$,$,$,$,$,$,$,$,$,$,$,$,$,$";

    std::array<QString, 51> ReservedTextList1;
    std::array<QString, 51> ReservedTextList2;
    std::array<QString, 51> ReservedTextList3;
    std::int32_t MainWindowBackColor = 0;
    QString PrintFontSetting;
    QString ReservedText1, ReservedText2, ReservedText3, ReservedText4;
    double ReservedAmount1 = 0, ReservedAmount2 = 0, ReservedAmount3 = 0, ReservedAmount4 = 0;
    double ReservedAmount5 = 0, ReservedAmount6 = 0, ReservedAmount7 = 0, ReservedAmount8 = 0;
    double ReservedAmount9 = 0, ReservedAmount10 = 0, ReservedAmount11 = 0, ReservedAmount12 = 0;
    double MinimumVatDebit = 0;
    std::int16_t ReservedFlag1 = 0;
    std::int16_t ToolbarVisible = 0;
    std::int16_t StatusPanelVisible = 0;
    std::int16_t ReservedFlag2 = 0, ReservedFlag3 = 0, ReservedFlag4 = 0, ReservedFlag5 = 0;
    std::int16_t ReservedFlag6 = 0, ReservedFlag7 = 0, ReservedFlag8 = 0;
    std::int16_t TopMarginMm = 0;
    std::int16_t LeftMarginMm = 0;
    std::int16_t PrintOrientation = 0;
    std::int16_t ParametersInitialised = 0;
    std::int16_t ReservedFlag9 = 0;
    std::int16_t PrintFontSizeSetting = 0;
    std::int16_t LinesPerPageSetting = 0;
    std::int16_t ShowAgendaAtStart = 0;
    std::int16_t ReservedFlag10 = 0, ReservedFlag11 = 0, ReservedFlag12 = 0, ReservedFlag13 = 0;
    std::int16_t SearchListMaxEntries = 0;
    std::int16_t SearchListShowsPreceding = 0;
    std::int16_t DescriptionAutoComplete = 0;
    std::int16_t ReservedFlag14 = 0, ReservedFlag15 = 0, ReservedFlag16 = 0, ReservedFlag17 = 0;
    std::int16_t BackupReminderDays = 0;
    std::int16_t DocumentImageOption = 0;
    std::int16_t DocumentImageFormat = 0;
    double ReservedNumber1 = 0;
    double ReservedNumber2 = 0;
    double MainWindowPicture = 0;
    double ReservedNumber3 = 0;
    double DialogBackgroundOption = 0;
    double ReservedNumber4 = 0;
    double ReservedNumber5 = 0;
    double ReportsToExternalSpreadsheet = 0;
    double ReservedNumber6 = 0;
    double ReservedNumber7 = 0;
    QString PreviewZoomSetting;
    std::array<QString, 21> ReservedTextList4;
    QString ReservedText5, ReservedText6, ReservedText7, ReservedText8;
    QString ImagesFolder;
    QString ReservedText9;
    QString SpreadsheetProgramPath;
    QString NotesLayout;
    QString NonDeductibleToCost;
    QString AlternativePaymentTermsWindow;
    QString ReservedText10, ReservedText11, ReservedText12;

    template <class P = ParameterRecord>
    static constexpr auto members()
    {
        return std::tuple{
            &P::ReservedTextList1, &P::ReservedTextList2, &P::ReservedTextList3, &P::MainWindowBackColor,
            &P::PrintFontSetting, &P::ReservedText1, &P::ReservedText2, &P::ReservedText3, &P::ReservedText4,
            &P::ReservedAmount1, &P::ReservedAmount2, &P::ReservedAmount3, &P::ReservedAmount4, &P::ReservedAmount5,
            &P::ReservedAmount6, &P::ReservedAmount7, &P::ReservedAmount8, &P::ReservedAmount9, &P::ReservedAmount10,
            &P::ReservedAmount11, &P::ReservedAmount12, &P::MinimumVatDebit, &P::ReservedFlag1, &P::ToolbarVisible,
            &P::StatusPanelVisible, &P::ReservedFlag2, &P::ReservedFlag3, &P::ReservedFlag4, &P::ReservedFlag5,
            &P::ReservedFlag6, &P::ReservedFlag7, &P::ReservedFlag8, &P::TopMarginMm, &P::LeftMarginMm,
            &P::PrintOrientation, &P::ParametersInitialised, &P::ReservedFlag9, &P::PrintFontSizeSetting,
            &P::LinesPerPageSetting, &P::ShowAgendaAtStart, &P::ReservedFlag10, &P::ReservedFlag11,
            &P::ReservedFlag12, &P::ReservedFlag13, &P::SearchListMaxEntries, &P::SearchListShowsPreceding,
            &P::DescriptionAutoComplete, &P::ReservedFlag14, &P::ReservedFlag15, &P::ReservedFlag16,
            &P::ReservedFlag17, &P::BackupReminderDays, &P::DocumentImageOption, &P::DocumentImageFormat,
            &P::ReservedNumber1, &P::ReservedNumber2, &P::MainWindowPicture, &P::ReservedNumber3,
            &P::DialogBackgroundOption, &P::ReservedNumber4, &P::ReservedNumber5, &P::ReportsToExternalSpreadsheet,
            &P::ReservedNumber6, &P::ReservedNumber7, &P::PreviewZoomSetting, &P::ReservedTextList4,
            &P::ReservedText5, &P::ReservedText6, &P::ReservedText7, &P::ReservedText8, &P::ImagesFolder,
            &P::ReservedText9, &P::SpreadsheetProgramPath, &P::NotesLayout, &P::NonDeductibleToCost,
            &P::AlternativePaymentTermsWindow, &P::ReservedText10, &P::ReservedText11, &P::ReservedText12};
    }
};
extern template class RecordOf<ParameterRecord>;

extern ArchiveSlot<ParameterRecord> ParameterArchive;  // defined in ParameterRecord.cpp

namespace parameter_archive {
constexpr const char* Prefix = "param";
constexpr int KeyLength = 1;
constexpr const char* RecordKey = "1";
constexpr int ArchiveNumber = 22;
} // namespace parameter_archive

// Open and close as every archive: each reports its status (archive 22) at the caller's position,
// by default the parameters window's; opening again releases the earlier connection, and closing
// an archive that is not open does nothing.
void OpenParameterArchive(int position = 1310);
void CloseParameterArchive(int position = 1313);

// Copies the read buffer into the write buffer: elements 1 to 50 of the first three text lists,
// members 4 to 65, elements 1 to 20 of the fourth list and members 67 to 76. Element 0 of the
// lists and the last three texts are left alone, so every write stores "" there.
void CopyParameterRecordForWrite();

// The record supplied with a new installation: never started (ParametersInitialised 0),
// with usable print, preview and search settings and the images folder of `dataPath`.
ParameterRecord InstalledParameterRecord(const QString& dataPath);

// Writes the installed record of the data directory DataPath into the new parameters archive.
std::int16_t WriteInstalledParameterRecord(ArchiveHandle handle);
