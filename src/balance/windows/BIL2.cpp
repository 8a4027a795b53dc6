/*
 * Asks for a month and a closing date and fills a sheet that sets actual balances beside forecast
 * ones. The date limits what is gathered, while the month is used only when the sheet is filled.
 * The two are chosen independently and are not compared with each other.
 */
#include "balance/windows/BIL2.h"

#include "balance/ForecastBalance.h"
#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/dates/DateForms.h"
#include "core/dates/DateValidation.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/sheet/windows/ReportSheet.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

BIL2::BIL2()
{
    MakeControlAt<QLabel>(this, "Label1", {240, 270, 2200, 255}, QStringLiteral("Bil. previsionale mese:"));
    Combo1 = MakeControlAt<QComboBox>(this, "Combo1", {2520, 240, 855, 315});
    for (int month = 1; month <= 12; ++month)
        Combo1->addItem(QString::number(month));
    MakeControlAt<QLabel>(this, "Label2", {240, 750, 2200, 255}, QStringLiteral("Movimenti fino alla data:"));
    text2 = MakeControlAt<MaskedEdit>(this, "text2", {2520, 720, 1200, 285});
    text2->setEditMask(QStringLiteral("%%/%%/%%%%"));
    text2->setText(TodayText);
    // The month stands at positions 3 and 4 of the day-first date: "04" gives 4, and index 3 shows
    // the entry 4. The twelve entries must already be in the box for the index to select one.
    Combo1->setCurrentIndex(TodayText.mid(3, 2).toInt() - 1);
    command1 = MakeControlAt<QPushButton>(this, "command1", {600, 1320, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {2280, 1320, 1335, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &BIL2::BuildForecastBalanceSheet);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Bilancio  previsionale"), WindowPlace::MainArea, {0, 0, 4200, 2040}));
}

void BIL2::BuildForecastBalanceSheet()
{
    QString date = text2->text();
    if (!ValidateDate(date)) {
        text2->setFocus();
        return;
    }
    text2->setText(date);
    const int month = Combo1->currentText().toInt();
    ShowHourglassPointer();
    // A read that failed is reported by the gathering: no sheet that could pass for a whole one.
    const std::optional<BalanceStatements> statements = GatherForecastBalance(DateToYmd(date));
    // The arrow comes back before the result is tested, so a failed read does not leave the
    // hourglass showing.
    ShowArrowPointer();
    if (statements)
        RunSheetReport({[&](sheet::SheetModel& sheet) { FillForecastBalance(sheet, *statements, month); }});
}
