// The window LISTAPC: the tree of a new company's chart, its order on expansion, the clipboard.
#include "AccountWindowFixture.h"
#include "accounts/NewAccount.h"
#include "accounts/windows/LISTAPC.h"

#include <QClipboard>
#include <QTreeWidget>

namespace {

// Drives the chart tree with real mouse clicks and checks which children a node lists, in what
// order, and what a click on a node leaves on the clipboard. The tests open the window first and
// then walk down from the root, because a node can be clicked only once its ancestors are expanded
// and it has a place in the viewport. Nodes are addressed by their text, which must therefore be
// unique in the whole tree.
class ChartTreeWindow : public AccountWindowTest {
protected:
    QTreeWidget* tree() { return find<QTreeWidget>(window, QStringLiteral("TreeView1")); }

    QTreeWidgetItem* node(const QString& text)
    {
        const QList<QTreeWidgetItem*> found = tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.value(0);
    }

    static QStringList children(QTreeWidgetItem* parent)
    {
        QStringList texts;
        for (int i = 0; i < parent->childCount(); ++i)
            texts << parent->child(i)->text(0);
        return texts;
    }

    // Expands the node with a click on its mark left of the text, as a user does.
    void expand(const QString& text)
    {
        QTreeWidgetItem* item = node(text);
        const QRect row = tree()->visualItemRect(item);
        // The item's rectangle starts right of its branch mark, so half an indentation to the left
        // hits the mark: with a row starting at 40 and an indentation of 20, the click lands at x
        // 30. A click on the text would select the node without expanding it.
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, QPoint(row.left() - tree()->indentation() / 2, row.center().y()));
        ASSERT_TRUE(item->isExpanded()) << text.toStdString();
    }

    void click(const QString& text)
    {
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(node(text)).center());
    }

    QPointer<LISTAPC> window;
};

TEST_F(ChartTreeWindow, ExpandingListsChildrenAlphabeticallyButTheRootKeepsItsGroupsInOrder)
{
    // Conti created in an order other than their names' under "Costi".
    for (const char* name : {"Spese generali", "Ammortamenti", "Personale"})
        ASSERT_TRUE(SaveNewAccount({ChartLevel::Conto, QLatin1String(name), 0, false, QStringLiteral("Costi")}).saved);
    window = show(new LISTAPC);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Struttura piano dei conti"));
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    EXPECT_FALSE(tree()->topLevelItem(0)->isExpanded());

    expand(QStringLiteral("Piano dei conti"));
    // By name "Mastri economici" would come first, so this order shows that the root's children
    // are not sorted.
    EXPECT_EQ(children(node(QStringLiteral("Piano dei conti"))), (QStringList{"Mastri patrimoniali", "Mastri economici"}));
    expand(QStringLiteral("Mastri economici"));
    EXPECT_EQ(children(node(QStringLiteral("Mastri economici"))), (QStringList{"Costi", "Ricavi"}));
    expand(QStringLiteral("Costi"));
    // "Costi diversi" comes with the new company's chart; the three conti saved above must be
    // sorted in around it.
    EXPECT_EQ(children(node(QStringLiteral("Costi"))),
              (QStringList{"Ammortamenti", "Costi diversi", "Personale", "Spese generali"}));
    expand(QStringLiteral("Mastri patrimoniali"));
    expand(QStringLiteral("Debiti"));
    expand(QStringLiteral("Imposta Valore Aggiunto"));
    EXPECT_EQ(children(node(QStringLiteral("Imposta Valore Aggiunto"))),
              (QStringList{"Iva acquisti", "Iva ad esigibilità differita", "Iva corrispettivi", "Iva indetraibile",
                           "Iva vendite"}));
    // Found although no click expanded its branch, since findItems goes through hidden items too.
    EXPECT_EQ(node(QStringLiteral("Crediti clienti"))->childCount(), 0);
}

TEST_F(ChartTreeWindow, ClickingANodeLeavesExactlyItsTextOnTheClipboard)
{
    window = show(new LISTAPC);
    // A known other text, so that the first check cannot pass on what the clipboard already held.
    QGuiApplication::clipboard()->setText(QStringLiteral("prima"));
    click(QStringLiteral("Piano dei conti"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Piano dei conti"));
    expand(QStringLiteral("Piano dei conti"));
    expand(QStringLiteral("Mastri patrimoniali"));
    expand(QStringLiteral("Debiti"));
    expand(QStringLiteral("Imposta Valore Aggiunto"));
    click(QStringLiteral("Iva vendite"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Iva vendite"));
}

} // namespace
