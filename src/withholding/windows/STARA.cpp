/*
 * Loads the yearly withholding totals into a spreadsheet from a small dialog. The payees are read
 * once in the constructor, and each press of OK hands that same list to FillWithholdingSummary
 * through RunSheetReport.
 */
#include "withholding/windows/STARA.h"

#include "core/ScreenPointer.h"
#include "core/text/ListText.h"
#include "core/windows/controls/Controls.h"
#include "core/sheet/windows/ReportSheet.h"
#include "withholding/WithholdingSummary.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

STARA::STARA() : m_payees(WithholdingPayees())
{
    MakeControlAt<QLabel>(this, "Label1", {240, 240, 4800, 255}, QStringLiteral("I dati vengono caricati nel foglio elettronico"));
    Combo1 = MakeControlAt<QComboBox>(this, "Combo1", {240, 720, 4800, 315});
    // Filled in the order of m_payees. The summary takes the whole vector, whatever entry the box
    // shows.
    for (const WithholdingPayee& payee : m_payees)
        Combo1->addItem(PayeeListText(payee));
    command1 = MakeControlAt<QPushButton>(this, "command1", {1080, 1440, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {2760, 1440, 1335, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &STARA::buildSummary);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Riepilogo ritenute d'acconto"), WindowPlace::MainArea, {0, 0, 5280, 2160}));
}

void STARA::buildSummary()
{
    ShowHourglassPointer();
    // The returned row is not needed: on -1 the failure has already been reported and the sheet
    // left empty.
    RunSheetReport({[this](sheet::SheetModel& sheet) { FillWithholdingSummary(m_payees, sheet); }});
    ShowArrowPointer();
}
