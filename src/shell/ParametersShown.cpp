/*
 * Carries the program's settings between the parameter archive and the plain values a window
 * shows. ReadParametersForWindow refreshes ParameterArchive.Read, ShownParameters turns a record
 * into window values, and StoreParameters turns them back into ParameterArchive.Write, stores it
 * and rereads it. Going out, stored codes become boxes and choices; coming back, zero counts get a
 * usable value and numbers are brought into the 16-bit range.
 */
#include "shell/ParametersShown.h"

#include "core/archives/ArchiveCatalog.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/RefusedWrites.h"
#include "core/records/ParameterRecordCalls.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr int OpenParameters = 1310;
constexpr ArchiveCallSite ReadForWindow = CallSite(Read, ArchiveDefs::ParameterArchive, 1316);
constexpr ArchiveCallSite StoreFromWindow = CallSite(Write, ArchiveDefs::ParameterArchive, 1311);
constexpr ArchiveCallSite ReadBackStored = CallSite(Read, ArchiveDefs::ParameterArchive, 1312);
constexpr int CloseParameters = 1313;
} // namespace site

// The stored integer of a count, or `otherwise` when the field holds 0.
std::int16_t countOr(double value, std::int16_t otherwise)
{
    // The test is on the rounded value, so 0.4 also gives the fallback; a negative count is kept.
    const std::int16_t stored = StoredInteger(value);
    return stored == 0 ? otherwise : stored;
}

// Members nothing reads, which every save clears.
void clearReserved(ParameterRecord& w)
{
    for (QString* text : {&w.ReservedText1, &w.ReservedText2, &w.ReservedText3, &w.ReservedText4, &w.ReservedText9})
        text->clear();
    for (double* amount : {&w.ReservedAmount1, &w.ReservedAmount2, &w.ReservedAmount3, &w.ReservedAmount4,
                           &w.ReservedAmount5, &w.ReservedAmount6, &w.ReservedAmount7, &w.ReservedAmount8,
                           &w.ReservedAmount9, &w.ReservedAmount10, &w.ReservedAmount11, &w.ReservedAmount12,
                           &w.ReservedNumber2})
        *amount = 0;
    for (std::int16_t* flag : {&w.ReservedFlag1, &w.ReservedFlag2, &w.ReservedFlag3, &w.ReservedFlag4, &w.ReservedFlag5,
                               &w.ReservedFlag6, &w.ReservedFlag7, &w.ReservedFlag8, &w.ReservedFlag9})
        *flag = 0;
}

} // namespace

void ReadParametersForWindow()
{
    OpenParameterArchive(site::OpenParameters);
    ArchiveCall(site::ReadForWindow, GetParameterRecord(ParameterArchive.Read));
    CloseParameterArchive(site::CloseParameters);
}

// Not only a conversion: a search limit of 0 is replaced by 50 in `settings` itself, so the
// caller's record changes too.
ParametersShown ShownParameters(ParameterRecord& settings)
{
    if (settings.SearchListMaxEntries == 0)
        settings.SearchListMaxEntries = 50;
    ParametersShown shown;
    shown.minimumVatDebit = settings.MinimumVatDebit;
    shown.backColour = settings.MainWindowBackColor;
    // Only 0 hides the toolbar: the 2 of a first start leaves it shown, and so does the box.
    shown.toolbar = settings.ToolbarVisible != 0;
    // A stored style outside 0 to 3 leaves the shown one at its initial value; StoreParameters
    // writes a style only when it is not negative.
    for (int style = 0; style <= 3; ++style) {
        if (settings.DialogBackgroundOption == style)
            shown.dialogStyle = style;
    }
    shown.mainPicture = settings.MainWindowPicture == 1.0;
    shown.statusPanel = settings.StatusPanelVisible == 1;
    shown.agendaAtStart = settings.ShowAgendaAtStart == 1;
    shown.fontSize = settings.PrintFontSizeSetting;
    shown.linesPerPage = settings.LinesPerPageSetting;
    shown.searchEntries = settings.SearchListMaxEntries;
    shown.backupDays = settings.BackupReminderDays;
    shown.autoComplete = settings.DescriptionAutoComplete == 1;
    shown.externalSpreadsheet = settings.ReportsToExternalSpreadsheet == 1.0;
    shown.spreadsheetPath = settings.SpreadsheetProgramPath;
    const DocumentImageBoxes boxes = DocumentImageBoxesOf(settings.DocumentImageOption);
    shown.imagePurchases = boxes.purchases;
    shown.imageSales = boxes.sales;
    shown.imageConfirmation = boxes.confirmation;
    if (settings.DocumentImageFormat >= 1 && settings.DocumentImageFormat <= 3)
        shown.imageFormat = settings.DocumentImageFormat;
    shown.imagesFolder = settings.ImagesFolder;
    shown.topMargin = settings.TopMarginMm;
    shown.leftMargin = settings.LeftMarginMm;
    if (settings.PrintOrientation == 0 || settings.PrintOrientation == 1)
        shown.orientation = settings.PrintOrientation;
    // An empty layout counts as 1. Any other text than "1" or "2" selects nothing here.
    if (settings.NotesLayout.isEmpty() || settings.NotesLayout == QLatin1String("1"))
        shown.notesLayout = 1;
    else if (settings.NotesLayout == QLatin1String("2"))
        shown.notesLayout = 2;
    shown.nonDeductibleToCost = settings.NonDeductibleToCost == QLatin1String("s");
    shown.alternativePaymentTerms = settings.AlternativePaymentTermsWindow == QLatin1String("1");
    shown.zoom = settings.PreviewZoomSetting;
    shown.printFont = settings.PrintFontSetting;
    return shown;
}

bool StoreParameters(const ParametersShown& shown)
{
    // Comes before the assignments because some of them are conditional: a negative dialogStyle,
    // or an imageFormat or notesLayout below 1, leaves in place what the write record holds at
    // this point.
    CopyParameterRecordForWrite();
    ParameterRecord& w = ParameterArchive.Write;
    clearReserved(w);
    w.SearchListShowsPreceding = 0;

    w.MinimumVatDebit = shown.minimumVatDebit;
    w.ToolbarVisible = shown.toolbar ? 1 : 0;
    if (shown.dialogStyle >= 0)
        w.DialogBackgroundOption = shown.dialogStyle;
    w.MainWindowBackColor = shown.backColour;
    w.MainWindowPicture = shown.mainPicture ? 1 : 0;
    w.StatusPanelVisible = shown.statusPanel ? 1 : 0;
    w.ShowAgendaAtStart = shown.agendaAtStart ? 1 : 0;
    w.PrintFontSetting = shown.printFont.isEmpty() ? QStringLiteral("Courier New") : shown.printFont;
    w.PrintFontSizeSetting = countOr(shown.fontSize, 10);
    w.LinesPerPageSetting = countOr(shown.linesPerPage, 65);
    w.PreviewZoomSetting = shown.zoom;
    // A 0 typed in the window is stored as 2, unlike the 50 that ShownParameters puts in place of
    // a stored 0.
    w.SearchListMaxEntries = countOr(shown.searchEntries, 2);
    w.DescriptionAutoComplete = shown.autoComplete ? 1 : 0;
    w.BackupReminderDays = countOr(shown.backupDays, 1);
    w.ReportsToExternalSpreadsheet = shown.externalSpreadsheet ? 1 : 0;
    w.SpreadsheetProgramPath = shown.spreadsheetPath;
    // Not among the members clearReserved empties; every save sets it to 1.
    w.ReservedNumber6 = 1;
    w.DocumentImageOption = std::int16_t(
        DocumentImageOptionOf({shown.imagePurchases, shown.imageSales, shown.imageConfirmation}));
    if (shown.imageFormat >= 1)
        w.DocumentImageFormat = std::int16_t(shown.imageFormat);
    w.ImagesFolder = shown.imagesFolder;
    w.TopMarginMm = StoredInteger(shown.topMargin);
    w.LeftMarginMm = StoredInteger(shown.leftMargin);
    w.PrintOrientation = shown.orientation == 1 ? 1 : 0;
    if (shown.notesLayout >= 1)
        w.NotesLayout = QString::number(shown.notesLayout);
    w.NonDeductibleToCost = shown.nonDeductibleToCost ? QStringLiteral("s") : QString();
    w.AlternativePaymentTermsWindow = shown.alternativePaymentTerms ? QStringLiteral("1") : QStringLiteral("0");

    // A named object, so that it lasts through the archive calls until the function returns; a
    // temporary would end on this line.
    const NotSavedOnRefusal notSaved(QStringLiteral("I parametri non sono stati salvati"));
    OpenParameterArchive(site::OpenParameters);
    const bool stored = ArchiveCallOk(site::StoreFromWindow, PutParameterRecord(w));
    // Read is refreshed only after a successful write, so a refused one does not reread it. The
    // result tells of the write alone, and the archive is closed in both cases.
    if (stored)
        ArchiveCall(site::ReadBackStored, GetParameterRecord(ParameterArchive.Read));
    CloseParameterArchive(site::CloseParameters);
    return stored;
}

// The inverse of DocumentImageOptionOf for the six codes listed; every other value, 10 included,
// clears all three boxes.
DocumentImageBoxes DocumentImageBoxesOf(int option)
{
    switch (option) {
    case 1: return {true, false, false};
    case 2: return {false, true, false};
    case 3: return {true, true, false};
    case 11: return {true, false, true};
    case 12: return {false, true, true};
    case 13: return {true, true, true};
    default: return {};
    }
}

int DocumentImageOptionOf(const DocumentImageBoxes& boxes)
{
    // Confirmation means nothing without a kind of document, so alone it gives 0 rather than 10.
    if (!boxes.purchases && !boxes.sales)
        return 0;
    // Units tell the documents and the ten the confirmation: purchases and sales with confirmation
    // give 1 + 2 + 10 = 13.
    return (boxes.purchases ? 1 : 0) + (boxes.sales ? 2 : 0) + (boxes.confirmation ? 10 : 0);
}

std::int16_t StoredInteger(double value)
{
    double whole = std::round(value);
    // An exact half goes to the even neighbour, where std::round goes away from zero: 2.5 gives 2
    // * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(value - std::trunc(value)) == 0.5)
        whole = 2 * std::round(value / 2);
    constexpr double low = std::numeric_limits<std::int16_t>::min();
    constexpr double high = std::numeric_limits<std::int16_t>::max();
    // Clamped before the conversion, since converting a double outside the 16-bit range is
    // undefined: 40000 becomes 32767.
    return std::int16_t(std::clamp(whole, low, high));
}
