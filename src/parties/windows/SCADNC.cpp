/*
 * Lists the open credit notes of one customer or supplier and deletes those the user marks. The
 * constructor reads the code from SharedWorkText while filling the list, so it must be set before
 * the dialog is made. Each line carries its ScheduleItem, and removeMarked collects these rather
 * than reading the text back.
 */
#include "parties/windows/SCADNC.h"

#include "core/RunValues.h"
#include "core/fonts/DesignFont.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/lists/ListControl.h"
#include "parties/CreditNoteItems.h"

#include <QLabel>
#include <QPushButton>

SCADNC::SCADNC(ScheduleKind kind) : m_kind(kind)
{
    const bool supplier = kind == ScheduleKind::Supplier;
    Label1 = MakeControlAt<QLabel>(this, "Label1", {240, 120, 4935, 615},
                                   supplier ? QStringLiteral("Al fornitore risultano registrate nello scadenzario le seguenti note di "
                                                             "credito. Selezionare quelle che devono essere eliminate e confermare.")
                                            : QStringLiteral("Al cliente risultano registrate nello scadenzario le seguenti note di "
                                                             "credito. Selezionare quelle che devono essere eliminate e confermare."));
    Label1->setWordWrap(true);
    Label2 = MakeControlAt<QLabel>(this, "Label2", {240, 840, 4935, 255}, QStringLiteral("  N.doc.  Data              Importo"));
    Label2->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    List1 = MakeControlAt<ListControl>(this, "List1", {240, 1095, 4935, 2190});
    List1->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    // Each click marks a line or takes its mark away.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    command1 = MakeControlAt<QPushButton>(this, "command1", {1080, 3480, 1455, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {2880, 3480, 1455, 375}, QStringLiteral("&Annulla"));
    // A line is current once the user has pressed on one or moved in the list, not merely because
    // the list took the focus.
    connect(List1, &QListWidget::itemPressed, this, [this] { m_lineChosen = true; });
    // The key itself is left unchanged; any key event the list reports counts as moving in it.
    connect(List1, &ListControl::ListKeyEvent, this, [this](int&) { m_lineChosen = true; });
    connect(command1, &QPushButton::clicked, this, &SCADNC::removeMarked);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    for (const CreditNoteLine& line : OpenCreditNoteItems(kind, SharedWorkText))
        List1->ListAddItem(line.text, QVariant::fromValue(line.item));
    applyDesign(FixedDialogDesign(QString(), WindowPlace::Screen, {0, 0, 5415, 4035}));
}

void SCADNC::removeMarked()
{
    // Without a line chosen by the user "OK" does nothing and the dialog stays open; "Annulla" is
    // the way out.
    if (!m_lineChosen || List1->currentRow() < 0)
        return;
    // Current and marked are different things: a line pressed twice is current but no longer
    // marked. The vector may then be empty, and the dialog still closes as accepted.
    std::vector<ScheduleItem> marked;
    for (int i = 0; i < List1->ListCount(); ++i) {
        if (List1->item(i)->isSelected())
            marked.push_back(List1->ListItemData(i).value<ScheduleItem>());
    }
    RemoveCreditNoteItems(m_kind, marked);
    accept();
}
