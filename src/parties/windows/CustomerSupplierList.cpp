/*
 * Lets the user choose which columns of the customer or supplier list to output and starts the
 * run. Each click on a column box recomputes the line width into Label13, and run reads that label
 * back to tell whether anything is ticked. The ticks are then gathered by choices into one value,
 * which goes either to the spreadsheet or to the print.
 */
#include "parties/windows/CustomerSupplierList.h"

#include "core/messages/ShowMessage.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/sheet/windows/ReportSheet.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The boxes in the order of the columns, in two rows of seven.
constexpr int BoxOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 10, 11};
// Must stay below the 320 twips between rows, or the boxes would overlap.
constexpr double BoxHeight = 285;

} // namespace

CustomerSupplierList::CustomerSupplierList(PartyKind kind) : m_kind(kind)
{
    auto* frame = MakeControlAt<QGroupBox>(this, "Frame1", {120, 120, 6240, 2640}, QStringLiteral("Dati da stampare"));
    for (std::size_t i = 0; i < std::size(BoxOrder); ++i) {
        // The position i only places the box; the index from BoxOrder is its column number, its
        // caption and its slot in Check2. Position 10, for example, lies in the right column at
        // top 360 + 3 * 320 = 1320 and holds column 12. BoxOrder must name each of 0 to 13 once,
        // because choices reads every slot without a null test.
        const int index = BoxOrder[i];
        const double left = i < 7 ? 240 : 3240;
        const double top = 360 + double(i % 7) * 320;
        Check2[std::size_t(index)] = MakeArrayControlAt<QCheckBox>(frame, "Check2", index, {left, top, 2880, BoxHeight},
                                                                   ListColumnCaption(index));
        connect(Check2[std::size_t(index)], &QCheckBox::clicked, this, &CustomerSupplierList::ShowSelectedLineWidth);
    }
    auto* caption = MakeControlAt<QLabel>(this, "Label12", {240, 2880, 3600, 255}, QStringLiteral("Larghezza riga:"));
    Label13 = MakeControlAt<QLabel>(this, "Label13", {1800, 2880, 1200, 255});
    caption->setBuddy(Label13);
    Check4 = MakeControlAt<QCheckBox>(this, "Check4", {240, 3240, 6000, BoxHeight},
                                      QStringLiteral("Solo con saldo finale diverso da zero"));
    Check1 = MakeControlAt<QCheckBox>(this, "Check1", {240, 3600, 6000, BoxHeight}, QStringLiteral("Anteprima di stampa"));
    Check3 = MakeControlAt<QCheckBox>(this, "Check3", {240, 3960, 6000, BoxHeight},
                                      QStringLiteral("Carica dati nel foglio elettronico"));
    // Set up in both directions, so that preview and spreadsheet exclude each other whichever is
    // ticked first.
    DisableWhileTicked(Check1, Check3);
    DisableWhileTicked(Check3, Check1);
    command1 = MakeControlAt<QPushButton>(this, "command1", {1320, 4440, 1575, 405}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {3480, 4440, 1575, 405}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &CustomerSupplierList::run);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(kind == PartyKind::Customer ? QStringLiteral("Stampa parametrica clienti")
                                                              : QStringLiteral("Stampa parametrica fornitori"),
                                  WindowPlace::MainArea, {0, 0, 6480, 5040}));
    // A box answers clicks on its square and its caption only: it is as wide as they are.
    for (QCheckBox* box : findChildren<QCheckBox*>())
        box->resize(box->sizeHint().width(), box->height());
}

// Takes a snapshot of the ticks for one run. The spreadsheet box is not part of it, since it
// selects where the output goes, and run tests it directly.
PartyListChoices CustomerSupplierList::choices() const
{
    PartyListChoices chosen;
    for (std::size_t i = 0; i < Check2.size(); ++i)
        chosen.columns[i] = Check2[i]->isChecked();
    chosen.nonZeroOnly = Check4->isChecked();
    chosen.preview = Check1->isChecked();
    return chosen;
}

void CustomerSupplierList::ShowSelectedLineWidth()
{
    Label13->setText(QString::number(CountedListWidth(choices().columns)));
}

void CustomerSupplierList::run()
{
    // The label is empty until the first click on a column box, and toInt gives 0 for empty text,
    // so pressing OK straight away is refused as well. Code that ticks a box with setChecked emits
    // no clicked signal and has to call ShowSelectedLineWidth itself.
    if (Label13->text().toInt() == 0) {
        Beep();
        ShowMessage(QStringLiteral("Non è stato selezionato nessun dato da stampare"), MessageStyle::Exclamation, QString());
        return;
    }
    const PartyListChoices chosen = choices();
    if (Check3->isChecked()) {
        // A sheet the user keeps open unsaved gets nothing written into it.
        RunSheetReport({[this, chosen](sheet::SheetModel& sheet) { FillPartyListSheet(m_kind, chosen, sheet); }});
        return;
    }
    PrintPartyList(m_kind, chosen);
}
