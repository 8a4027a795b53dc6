/*
 * Collects the options for printing the chart of accounts and passes them to PrintChartOfAccounts
 * as they stand when OK is clicked.
 */
#include "accounts/windows/STPC.h"

#include "accounts/ChartPrint.h"
#include "core/windows/controls/Controls.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

STPC::STPC()
    : Option1(MakeControlAt<QRadioButton>(this, "Option1", {360, 360, 1815, 255}, QStringLiteral("Alfabetico"))),
      Option2(MakeControlAt<QRadioButton>(this, "Option2", {360, 720, 1815, 255}, QStringLiteral("Per mastro"))),
      Check1(MakeControlAt<QCheckBox>(this, "Check1", {2520, 360, 1815, 255}, QStringLiteral("Clienti"))),
      Check2(MakeControlAt<QCheckBox>(this, "Check2", {2520, 720, 1815, 255}, QStringLiteral("Fornitori"))),
      Check3(MakeControlAt<QCheckBox>(this, "Check3", {360, 1320, 3000, 255}, QStringLiteral("Anteprima di stampa"))),
      command1(MakeControlAt<QPushButton>(this, "command1", {840, 1920, 1335, 375}, QStringLiteral("OK"))),
      Command2(MakeControlAt<QPushButton>(this, "Command2", {2520, 1920, 1335, 375}, QStringLiteral("&Annulla")))
{
    // Radio buttons with the same parent exclude one another, so this also keeps Option1 off and
    // no button group is needed. The check boxes start unchecked.
    Option2->setChecked(true);
    connect(command1, &QPushButton::clicked, this, &STPC::print);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Stampa Piano dei Conti"), WindowPlace::MainArea, {0, 0, 4695, 2655}));
}

void STPC::print()
{
    // Option1 is not read: one of the two options is always checked, so byMastro false means the
    // alphabetical order.
    PrintChartOfAccounts({.byMastro = Option2->isChecked(),
                          .customers = Check1->isChecked(),
                          .suppliers = Check2->isChecked(),
                          .preview = Check3->isChecked()});
}
