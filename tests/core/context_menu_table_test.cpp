// The context menus as data, and the dispatch of a chosen item's key.
#include "core/contextmenus/ContextMenuCommands.h"
#include "core/contextmenus/ContextMenuTable.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

using namespace context_menus;

namespace {

// A menu written as one line per item: the key and caption of a command, "-" for a separator,
// "> sub-menu key caption" for an item that opens a sub-menu.
QStringList describe(const Menu& menu)
{
    QStringList lines;
    for (const Item& item : menu.items) {
        switch (item.kind) {
        case ItemKind::Command: lines << QString::fromUtf8(item.key) + u' ' + QString::fromUtf8(item.caption); break;
        case ItemKind::Separator: lines << QStringLiteral("-"); break;
        case ItemKind::SubMenu:
            // Named by the menu it opens, the key that FindMenu takes: "> pop6a Inserisci campo"
            // leads to the menu pop6a.
            lines << QStringLiteral("> ") + QString::fromUtf8(item.subMenu) + u' ' + QString::fromUtf8(item.caption);
            break;
        }
    }
    return lines;
}

} // namespace

TEST(ContextMenuTable, FiveMenusInCreationOrderWithTheirItemsInDisplayOrder)
{
    QStringList keys;
    // A sub-menu is a menu of its own in this list: pop6a comes right after PopMenu6, whose item
    // opens it.
    for (const Menu& menu : Menus())
        keys << QString::fromUtf8(menu.key);
    EXPECT_EQ(keys, (QStringList{"PopMenu1", "PopMenu3", "PopMenu6", "pop6a", "PopMenu7"}));

    // FindMenu gives null for an unknown key, so the menu has to exist to be dereferenced here.
    // Whole lists are compared: an item or separator moved, added or dropped fails the test.
    EXPECT_EQ(describe(*FindMenu("PopMenu1")),
              (QStringList{"popa Taglia", "popb Copia", "popc Incolla", "-", "popd Seleziona tutto"}));
    // The key letters pass from i to l, with no pop3j or pop3k, so a key can't be worked out from
    // an item's position.
    EXPECT_EQ(describe(*FindMenu("PopMenu3")),
              (QStringList{"pop3a Inserisci cella (sposta a destra)", "pop3b Inserisci cella (sposta in basso)",
                           "pop3c Inserisci riga", "pop3d Inserisci colonna", "-",
                           "pop3e Elimina cella (sposta a sinistra)", "pop3f Elimina cella (sposta in alto)",
                           "pop3g Elimina riga", "pop3h Elimina colonna", "-", "pop3i Altezza riga",
                           "pop3l Larghezza colonna", "pop3m Larghezza colonna automatica", "-",
                           "pop3n Formato numero", "pop3o Ordinamento", "pop3p Somma automatica", "-",
                           "pop3q Aggiorna dati", "-", "pop3r Impostazioni stampa"}));
    EXPECT_EQ(describe(*FindMenu("PopMenu6")),
              (QStringList{"pop6b Inserisci immagine", "pop6c Inserisci testo", "> pop6a Inserisci campo", "-",
                           "pop6d Taglia", "pop6e Copia", "pop6f Incolla", "pop6g Seleziona tutto", "-", "pop6h Trova",
                           "pop6i Sostituisci", "-", "pop6l Formato foglio", "-", "pop6m Invia a ..."}));
    EXPECT_EQ(describe(*FindMenu("pop6a")),
              (QStringList{"pop66a Ragione sociale 1°", "pop66b Ragione sociale 2°", "pop66c Indirizzo", "pop66d Cap",
                           "pop66e Città", "pop66f Provincia"}));
    EXPECT_EQ(describe(*FindMenu("PopMenu7")),
              (QStringList{"pop7a Taglia", "pop7b Copia", "pop7c Incolla", "pop7d Seleziona tutto", "-", "pop7e Font",
                           "pop7f Stampa", "pop7g Parametri"}));
    EXPECT_EQ(FindMenu("PopMenu2"), nullptr);
}

TEST(ContextMenuTable, ItemKeysAreUniqueOverAllMenusAndNoMenuKeyIsACommand)
{
    QSet<QString> keys;
    for (const Menu& menu : Menus()) {
        // This covers pop6a too, which is both a menu's key and the target of an item in PopMenu6.
        EXPECT_FALSE(IsCommandKey(QString::fromUtf8(menu.key))) << menu.key;
        for (const Item& item : menu.items) {
            if (item.kind != ItemKind::Command)
                continue;
            // Looked up before the insert, since a set takes a repeated key without a sign.
            EXPECT_FALSE(keys.contains(QString::fromUtf8(item.key))) << item.key;
            keys.insert(QString::fromUtf8(item.key));
            EXPECT_TRUE(IsCommandKey(QString::fromUtf8(item.key)));
        }
    }
    // Commands of the five menus in their order, 43 in all; separators and the item opening pop6a
    // are not counted.
    EXPECT_EQ(keys.size(), 4 + 16 + 10 + 6 + 7);
}

TEST(ContextMenuDispatch, RunsTheCommandOfAnItemKeyAndNothingForOtherKeys)
{
    QStringList ran;
    // Each command notes its own key, so the list shows what ran and in which order. The key is
    // captured by value because the command runs after this loop has ended.
    for (const char* key : {"popa", "pop3q", "pop66f", "pop6a", "PopMenu1", "popz", ""})
        RegisterContextMenuCommand(QLatin1String(key), [&ran, key] { ran << QLatin1String(key); });
    // Seven keys were given a command, but three run: "popz" and the empty key belong to no item
    // either. Whether the others are turned away when registered or when dispatched is left open
    // here.
    for (const char* key : {"popa", "pop3q", "pop66f", "pop6a", "PopMenu1", "popz", "", "pop7g"})
        DispatchContextMenuCommand(QLatin1String(key));
    // A sub-menu's or a menu's key is no item; "pop7g" has no command yet.
    EXPECT_EQ(ran, (QStringList{"popa", "pop3q", "pop66f"}));

    // Registered commands stay until this reset, and these refer to the local list, so they must
    // be gone before the test ends. The size still at 3 shows that "popa" no longer runs.
    ResetContextMenuCommands();
    DispatchContextMenuCommand(QStringLiteral("popa"));
    EXPECT_EQ(ran.size(), 3);
}
