/*
 * Checks the menu table as plain data, without opening a window: which menus stand on the bar, how
 * items lead to sub-menus, which commands carry a guard, and which texts and window names belong
 * to them. The tests either walk Menus() or fetch one entry with FindMenu or FindCommand and
 * compare it with literal captions and keys, so a deliberate change to the table has to be
 * repeated here. The last test covers a separate calculation, the places of the status panel's
 * lines and labels for a given window width.
 */
#include "shell/MenuTable.h"
#include "shell/StatusPanelLayout.h"

#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

using namespace menu_table;

TEST(MenuTable, TheBarHoldsTenMenusInOrderAndTheSubMenusStayOff)
{
    QStringList onBar;
    for (const Menu& menu : Menus()) {
        if (menu.onBar())
            onBar << QString::fromUtf8(menu.caption);
    }
    EXPECT_EQ(onBar, (QStringList{"Azienda", "Prima nota", "Contabilità", "Piano conti", "Iva", "Scadenzari", "Clienti",
                                  "Fornitori", "Varie", "?"}));
    // Fourteen menus less the ten on the bar leaves four that answer false to onBar().
    EXPECT_EQ(Menus().size(), 14u);
}

TEST(MenuTable, KeysAreUniqueAndEverySubMenuItemOpensAnExistingMenu)
{
    QSet<QString> keys;
    for (const Menu& menu : Menus()) {
        for (const Item& item : menu.items) {
            if (item.kind == ItemKind::SubMenu) {
                // Sub-menus are linked by name, so a misspelt target shows up here as null. The
                // ASSERT stops the test before the next line would dereference it.
                ASSERT_NE(FindMenu(QString::fromUtf8(item.subMenu)), nullptr) << item.subMenu;
                EXPECT_FALSE(FindMenu(QString::fromUtf8(item.subMenu))->onBar());
            }
            if (item.kind != ItemKind::Command)
                continue;
            // The set is declared outside both loops, so a key must be unique across all menus and
            // not just within its own: FindCommand gets a key and no menu.
            const QString key = QString::fromUtf8(item.key);
            EXPECT_FALSE(keys.contains(key)) << item.key;
            keys.insert(key);
            EXPECT_NE(item.shown, Shown::None) << item.key;
            EXPECT_FALSE(CommandTargets(item).isEmpty()) << item.key;
        }
    }
    // Hidden commands share one key space with the visible ones, since FindCommand finds both
    // kinds.
    for (const Item& hidden : HiddenCommands())
        EXPECT_FALSE(keys.contains(QString::fromUtf8(hidden.key))) << hidden.key;
}

TEST(MenuTable, TwentyTwoGuardedCommandsOpenModallyWithTheirOwnWordings)
{
    QStringList guarded;
    for (const Menu& menu : Menus()) {
        for (const Item& item : menu.items) {
            if (item.kind == ItemKind::Command && item.guard != Guard::None) {
                guarded << QString::fromUtf8(item.key);
                EXPECT_EQ(item.shown, Shown::Modal) << item.key;
            }
        }
    }
    // The comparison keeps table order, so moving a guarded command also breaks it.
    EXPECT_EQ(guarded, (QStringList{"a1", "a2", "b2", "b8", "sc4", "sc16", "d4", "d6", "e1", "e17", "v12", "v14",
                                    "v15", "v16", "v17", "v18", "sv1", "sv2", "sv3", "sv4", "sv5", "sv6"}));
    // The wordings of "a1" and "a2" differ only in the final full stop.
    EXPECT_EQ(GuardMessage(*FindCommand("a1")), QStringLiteral("Tutte le finestre devono essere chiuse."));
    EXPECT_EQ(GuardMessage(*FindCommand("a2")), QStringLiteral("Tutte le finestre devono essere chiuse"));
    EXPECT_EQ(GuardMessage(*FindCommand("v16")),
              QStringLiteral("Tutte le finestre devono essere chiuse prima di effettuare l'operazione richiesta"));
}

TEST(MenuTable, OrderAndShowKindsOfNotableItems)
{
    const Menu* iva = FindMenu("me");
    ASSERT_NE(iva, nullptr);
    const auto e12 = std::find_if(iva->items.begin(), iva->items.end(),
                                  [](const Item& item) { return qstrcmp(item.key, "e12") == 0; });
    ASSERT_NE(e12, iva->items.end());
    // Checked before e12 + 1 is dereferenced, in case "e12" is the last item.
    ASSERT_NE(e12 + 1, iva->items.end());
    EXPECT_STREQ((e12 + 1)->key, "e15");
    const Menu* help = FindMenu("mz");
    ASSERT_EQ(help->items.size(), 3u);
    EXPECT_STREQ(help->items[0].caption, "Guida - Informazioni su ...");
    EXPECT_EQ(help->items[1].kind, ItemKind::Separator);
    EXPECT_STREQ(help->items[2].caption, "Informazioni su Gralbo Buste Paga");

    const Menu* primaNota = FindMenu("mb");
    EXPECT_STREQ(primaNota->items[0].caption, "&Visualizzazione");
    EXPECT_EQ(primaNota->items[1].kind, ItemKind::SubMenu);
    EXPECT_STREQ(primaNota->items[1].subMenu, "mbs1");

    EXPECT_EQ(FindCommand("v13")->shown, Shown::Free);
    // A guard goes with a modal window, but a modal window need not have a guard.
    for (const char* modal : {"e7", "v10", "z1"}) {
        EXPECT_EQ(FindCommand(modal)->shown, Shown::Modal) << modal;
        EXPECT_EQ(FindCommand(modal)->guard, Guard::None) << modal;
    }
    for (const char* hidden : {"a4", "e13", "e14", "z1b"})
        EXPECT_NE(FindCommand(hidden), nullptr) << hidden;
    // Lookup is case-sensitive, and an empty key finds nothing.
    EXPECT_EQ(FindCommand("A1"), nullptr);
    EXPECT_EQ(FindCommand(""), nullptr);
    EXPECT_EQ(CommandTargets(*FindCommand("v2")), (QStringList{"REGPAG", "REGPAG2"}));
    EXPECT_EQ(CommandTargets(*FindCommand("v6")), (QStringList{"NOTES", "NOTES2"}));
}

TEST(StatusPanelLayout, SeparatorsAndLabelsFollowTheWindowsCentre)
{
    QHash<QString, double> at;
    // A control missing from the list would read as 0 from the hash and fail its check below.
    for (const StatusPanelPlace& place : StatusPanelPlaces(12000))
        at.insert(QString::fromUtf8(place.control), place.left);
    // Half of 12000 is 6000. Line1 and Line6 lie 960 to either side of it (5040 and 6960), and
    // Line2, Line3 and Line4 each follow their neighbour by 9. The labels start 120, 120 and 240
    // after Line1, Line5 and Line6.
    EXPECT_EQ(at.value("Line5"), 6000);
    EXPECT_EQ(at.value("Line1"), 5040);
    EXPECT_EQ(at.value("Line2"), 5049);
    EXPECT_EQ(at.value("Line3"), 6009);
    EXPECT_EQ(at.value("Line6"), 6960);
    EXPECT_EQ(at.value("Line4"), 6969);
    EXPECT_EQ(at.value("Label2"), 5160);
    EXPECT_EQ(at.value("Label3"), 6120);
    EXPECT_EQ(at.value("Label4"), 7200);
}
