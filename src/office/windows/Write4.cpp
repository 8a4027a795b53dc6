/*
 * Asks for the size of a table and has the word processor insert it at the caret. The constructor
 * fills both combo boxes from the limits for rows and columns, and OK leads to insertTable, which
 * reads them back as text.
 */
#include "office/windows/Write4.h"

#include "core/windows/controls/Controls.h"
#include "office/windows/VisualWriter.h"
#include "office/windows/ZPWRITE.h"
#include "office/writer/PageFormat.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

Write4::Write4()
{
    setObjectName(QStringLiteral("Write4"));
    auto* rows = new QLabel(QStringLiteral("Righe:"), this);
    PlaceInTwips(rows, 240, 300, 900, 285);
    combo1 = MakeControlAt<QComboBox>(this, "combo1", {1200, 240, 1100, 315});
    auto* columns = new QLabel(QStringLiteral("Colonne:"), this);
    PlaceInTwips(columns, 240, 780, 900, 285);
    combo2 = MakeControlAt<QComboBox>(this, "combo2", {1200, 720, 1100, 315});
    command1 = MakeControlAt<QPushButton>(this, "command1", {2640, 240, 1215, 375}, QStringLiteral("OK"));
    command1->setDefault(true);
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {2640, 720, 1215, 375}, QStringLiteral("&Annulla"));
    applyDesign(FixedDialogDesign(QStringLiteral("Inserisci tabella"), WindowPlace::Screen, {0, 0, 4100, 1300}));
    // Editable, so a number can be typed as well as picked from the list.
    for (QComboBox* combo : {combo1, combo2})
        combo->setEditable(true);
    for (int n = FewestTableRows; n <= MostTableRows; ++n)
        combo1->addItem(QString::number(n));
    for (int n = FewestTableColumns; n <= MostTableColumns; ++n)
        combo2->addItem(QString::number(n));
    combo1->setCurrentIndex(0);
    combo2->setCurrentIndex(0);
    connect(command1, &QPushButton::clicked, this, &Write4::insertTable);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the text and not the index: a typed number need not match an item, and item 0 stands for
// the fewest rows, not for none. The dialog closes even if there is no window to insert into.
void Write4::insertTable()
{
    if (ZPWRITE* window = ZPWRITE::open())
        window->writer()->InsertTable(TableRowsOfText(combo1->currentText()), TableColumnsOfText(combo2->currentText()));
    accept();
}
