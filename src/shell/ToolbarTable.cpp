/*
 * Holds the toolbar as one constant table and hands it out as a read-only span. The table lasts
 * for the whole run, so a caller may keep the span.
 */
#include "shell/ToolbarTable.h"

namespace toolbar_table {

namespace {

// The index is not the position in the table, because numbers are skipped: index 11 stands tenth.
// Look a button up by its index field.
constexpr Button AllButtons[] = {
    {0, "Esci", Action::Exit},
    {1, "Disponi finestre", Action::Cascade},
    {2, "Calcolatrice", Action::Calculator},
    {3, "Foglio elettronico", Action::ShowWindow, "Foglio"},
    {4, "Scheda contabile", Action::ShowWindow, "visched"},
    {5, "Agenda", Action::ShowWindow, "AGENDA"},
    {6, "Notes", Action::Notes},
    {7, "Parametri", Action::ShowWindow, "Parges"},
    {8, "Piano dei conti", Action::ShowWindow, "LISTAPC"},
    {11, "Movimento generico", Action::ShowWindow, "MCMG"},
    {13, "Fattura vendita", Action::ShowWindow, "mcfv"},
    {14, "Fattura acquisto", Action::ShowWindow, "MCFA"},
    {15, "Nota credito cliente", Action::ShowWindow, "mccv"},
    {16, "Nota credito fornitore", Action::ShowWindow, "mcca"},
    {19, "Corrispettivo", Action::ShowWindow, "mcco"},
    {20, "Importi fuori Iva", Action::ShowWindow, "MCXX"},
    {21, "Backup", Action::Backup, "BACK1"},
    {22, "Incasso fattura", Action::ShowWindow, "MCIF"},
    {23, "Pagamento fattura", Action::ShowWindow, "MCPF"},
};

} // namespace

std::span<const Button> Buttons()
{
    return AllButtons;
}

} // namespace toolbar_table
