/*
 * Holds the context menus as constant tables and answers lookups on them. Each menu's items form
 * an array of their own, and one list ties those arrays to the menu keys; a sub-menu is a menu
 * like the others, joined to its parent item only by key. The lookups scan that list in order, so
 * a menu left out of it is found by none of them.
 */
#include "core/contextmenus/ContextMenuTable.h"

namespace context_menus {

namespace {

constexpr Item Separator{ItemKind::Separator};
// Takes the key first, while Item stores the caption first; the swap happens here, so a table row
// must keep the order key, caption.
constexpr Item Command(const char* key, const char* caption) { return Item{ItemKind::Command, caption, key}; }

constexpr Item Edit[] = {
    Command("popa", "Taglia"),
    Command("popb", "Copia"),
    Command("popc", "Incolla"),
    Separator,
    Command("popd", "Seleziona tutto"),
};

constexpr Item Spreadsheet[] = {
    Command("pop3a", "Inserisci cella (sposta a destra)"),
    Command("pop3b", "Inserisci cella (sposta in basso)"),
    Command("pop3c", "Inserisci riga"),
    Command("pop3d", "Inserisci colonna"),
    Separator,
    Command("pop3e", "Elimina cella (sposta a sinistra)"),
    Command("pop3f", "Elimina cella (sposta in alto)"),
    Command("pop3g", "Elimina riga"),
    Command("pop3h", "Elimina colonna"),
    Separator,
    Command("pop3i", "Altezza riga"),
    Command("pop3l", "Larghezza colonna"),
    Command("pop3m", "Larghezza colonna automatica"),
    Separator,
    Command("pop3n", "Formato numero"),
    Command("pop3o", "Ordinamento"),
    Command("pop3p", "Somma automatica"),
    Separator,
    Command("pop3q", "Aggiorna dati"),
    Separator,
    Command("pop3r", "Impostazioni stampa"),
};

// The item "Inserisci campo" has no key of its own, only the key of the menu it opens. That text
// must stay equal to the sub-menu's key in the list of menus, as the compiler does not check the
// link.
constexpr Item WordProcessor[] = {
    Command("pop6b", "Inserisci immagine"),
    Command("pop6c", "Inserisci testo"),
    Item{ItemKind::SubMenu, "Inserisci campo", "", "pop6a"},
    Separator,
    Command("pop6d", "Taglia"),
    Command("pop6e", "Copia"),
    Command("pop6f", "Incolla"),
    Command("pop6g", "Seleziona tutto"),
    Separator,
    Command("pop6h", "Trova"),
    Command("pop6i", "Sostituisci"),
    Separator,
    Command("pop6l", "Formato foglio"),
    Separator,
    Command("pop6m", "Invia a ..."),
};

// The prefix pop66 keeps these keys apart from the pop6 items of the parent menu.
constexpr Item WordProcessorFields[] = {
    Command("pop66a", "Ragione sociale 1°"),
    Command("pop66b", "Ragione sociale 2°"),
    Command("pop66c", "Indirizzo"),
    Command("pop66d", "Cap"),
    Command("pop66e", "Città"),
    Command("pop66f", "Provincia"),
};

constexpr Item Notes[] = {
    Command("pop7a", "Taglia"),
    Command("pop7b", "Copia"),
    Command("pop7c", "Incolla"),
    Command("pop7d", "Seleziona tutto"),
    Separator,
    Command("pop7e", "Font"),
    Command("pop7f", "Stampa"),
    Command("pop7g", "Parametri"),
};

// The sub-menu comes after the menu whose item opens it.
constexpr Menu All[] = {
    {EditMenu, Edit},
    {SpreadsheetMenu, Spreadsheet},
    {WordProcessorMenu, WordProcessor},
    {"pop6a", WordProcessorFields},
    {NotesMenu, Notes},
};

} // namespace

std::span<const Menu> Menus()
{
    // The span views a constant array that lives as long as the program, so callers may keep it.
    return All;
}

const Menu* FindMenu(const QString& key)
{
    for (const Menu& menu : All) {
        if (key == QLatin1String(menu.key))
            return &menu;
    }
    // An unknown key gives null, which the caller must test for.
    return nullptr;
}

bool IsCommandKey(const QString& key)
{
    for (const Menu& menu : All) {
        for (const Item& item : menu.items) {
            // The kind is tested as well as the key, so that separators and sub-menu items never
            // count as commands.
            if (item.kind == ItemKind::Command && key == QLatin1String(item.key))
                return true;
        }
    }
    return false;
}

} // namespace context_menus
