/*
 * Lets the user pick a stored scheme, a period and some options, and fills a spreadsheet with the
 * resulting custom balance. The constructor reads the scheme names and finds out whether a
 * previous year can be offered. RunCustomBalance checks the input, freezes it in a choice and
 * passes that to an evaluation, which first gathers the figures and then fills the sheet. Both
 * steps use the same evaluation object, so the gathering must succeed before the filling.
 */
#include "balance/windows/BILXX.h"

#include "balance/CustomBalanceSheet.h"
#include "balance/SchemeStorage.h"
#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/dates/DateForms.h"
#include "core/dates/DateValidation.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/sheet/windows/Foglio.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/sheet/windows/ReportSheet.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

MaskedEdit* dateField(QWidget* window, const char* name, TwipsRect place, const QString& date)
{
    auto* field = MakeControlAt<MaskedEdit>(window, name, place);
    field->setEditMask(QStringLiteral("%%/%%/%%%%"));
    field->setText(date);
    return field;
}

bool dateAccepted(MaskedEdit* field)
{
    // Validation works on a copy, which goes back into the field only if the date is accepted.
    QString date = field->text();
    if (!ValidateDate(date)) {
        field->setFocus();
        return false;
    }
    field->setText(date);
    return true;
}

// Whether the year before the chosen one exists: its year-status archive opens.
bool previousYearExists()
{
    ArchiveHandle handle = 0;
    const QString name = ArchiveFullName(ArchiveDefs::YearStatusArchive, CompanyCode, PreviousAccountingYear());
    const bool opened = VmxOpen(name, 0, 3, handle) == ArchiveStatus::Ok;
    // The handle is tested apart from the status, so one that was given out is closed even if the
    // opening did not report Ok.
    if (handle)
        VmxClose(handle);
    return opened;
}

} // namespace

BILXX::BILXX()
{
    ShowHourglassPointer();
    combo1 = MakeControlAt<QComboBox>(this, "combo1", {240, 240, 4695, 315});
    combo1->setEditable(true);
    // A name typed by hand can be used for a run but is not added to the list.
    combo1->setInsertPolicy(QComboBox::NoInsert);
    MakeControlAt<QLabel>(this, "Label2", {240, 780, 1100, 255}, QStringLiteral("Dalla data:"));
    text1 = dateField(this, "text1", {1380, 750, 1200, 285}, YearStartDate);
    MakeControlAt<QLabel>(this, "Label1", {2820, 780, 1000, 255}, QStringLiteral("Alla data:"));
    text2 = dateField(this, "text2", {3840, 750, 1200, 285}, QStringLiteral("31/12/") + CurrentYear);
    Check2 = MakeControlAt<CheckBox>(this, "Check2", {240, 1260, 4800, 255},
                                     QStringLiteral("Dati anno precedente (periodo anno intero)"));
    Check3 = MakeControlAt<CheckBox>(this, "Check3", {240, 1620, 4800, 255},
                                     QStringLiteral("Grassetto riga con totali (con formule)"));
    Check5 = MakeControlAt<CheckBox>(this, "Check5", {240, 1980, 4800, 255}, QStringLiteral("Importi arrotondata ad 1 Euro"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {1080, 2520, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {2880, 2520, 1335, 375}, QStringLiteral("&Annulla"));
    Check3->setChecked(true);
    Check5->setChecked(true);
    connect(command1, &QPushButton::clicked, this, &BILXX::RunCustomBalance);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    combo1->addItems(ListSchemeNames());
    // Adding entries to an empty combo box selects the first one. Undoing that leaves the text
    // empty, and OK does nothing until a name is chosen or typed.
    combo1->setCurrentIndex(-1);
    // This is tested once, while the window is being built, so a previous year that appears later
    // is offered only by a new window.
    if (!previousYearExists()) {
        Check2->setChecked(false);
        Check2->setEnabled(false);
    }
    applyDesign(FixedDialogDesign(QStringLiteral("Bilancio personalizzato"), WindowPlace::MainArea, {0, 0, 5400, 3240}));
    ShowArrowPointer();
}

void BILXX::RunCustomBalance()
{
    if (combo1->currentText().isEmpty())
        return;
    if (!dateAccepted(text1) || !dateAccepted(text2))
        return;
    if (DateToYmd(text2->text()) < DateToYmd(text1->text())) {
        Beep();
        text2->setFocus();
        return;
    }
    // The three check box values go in by position: previous year, bold total rows, whole euros.
    // Their order has to match the fields of CustomBalanceChoice.
    const CustomBalanceChoice choice{combo1->currentText(), text1->text(), text2->text(), Check2->isChecked(),
                                     Check3->isChecked(), Check5->isChecked()};
    // The hourglass appears after the early returns, so none of them can leave it on; the single
    // arrow at the end serves both outcomes of gather().
    ShowHourglassPointer();
    CustomBalanceEvaluation evaluation(choice);
    // A read that failed is reported by the gathering: no sheet that could pass for a whole one.
    if (evaluation.gather()) {
        RunSheetReport({[&](sheet::SheetModel& sheet) {
            // `evaluation` and `choice` are captured by reference, so this callback has to run
            // before the method returns.
            evaluation.fill(sheet);
            // Without a spreadsheet window the sheet is still filled and just goes without its
            // title.
            if (Foglio* window = SpreadsheetWindow())
                window->nameSheet(CustomBalanceTitle(choice));
        }});
    }
    ShowArrowPointer();
}
