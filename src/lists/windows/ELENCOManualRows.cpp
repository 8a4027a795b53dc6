// The yearly list window's "Inserimento dati manuale": a row chosen and typed in ELENCO2 (ELENCO3).
#include "lists/windows/ELENCO.h"

#include "core/windows/lists/ListViewControl.h"
#include "lists/ManualRows.h"
#include "shell/windows/WindowRegistry.h"

#include <QCheckBox>

void ELENCO::addManualRow(ListPage& page)
{
    ShowWindow(page.kind == AnnualListKind::Customers ? QStringLiteral("ELENCO2") : QStringLiteral("ELENCO3"), menu_table::Shown::Modal);
    const ManualRowHandover& handover = TheManualRowHandover();
    if (handover.name.isEmpty())
        return;
    page.rows.push_back(ManualListRow(page.kind, handover, page.withoutTaxCode->isChecked()));
    showRows(page);
    refreshListSummary();
}
