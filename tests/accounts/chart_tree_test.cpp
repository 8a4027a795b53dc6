// The tree of the chart of accounts: groups by nature, parents before children, and the accounts
// that find no parent left out.
#include "ChartFixture.h"
#include "accounts/ChartTree.h"

namespace {

using ChartTree = ChartFixture;

// "parent > text" for each node, the root as "> Piano dei conti".
QStringList edges()
{
    // Holds the text of the nodes met so far. A child that came before its parent would find no
    // text here and show as " > child", so the edges prove the order of the nodes as well as their
    // links.
    QHash<QString, QString> textOf;
    QStringList lines;
    for (const ChartTreeNode& node : ChartTreeNodes()) {
        lines << textOf.value(node.parentKey) + QStringLiteral(" > ") + node.text;
        // A node without a key can't be named as a parent, so there is nothing to remember.
        if (!node.key.isEmpty())
            textOf.insert(node.key, node.text);
    }
    return lines;
}

TEST_F(ChartTree, ANewCompanysChartShowsItsMastriByNatureWithTheirContiAndSottoconti)
{
    // The nodes come level by level: the root, the two natures, the mastri, the conti, the
    // sottoconti. Within the last level they aren't grouped by parent, as the last Iva account
    // follows the two Abbuoni.
    EXPECT_EQ(edges(), (QStringList{
                           " > Piano dei conti",
                           "Piano dei conti > Mastri patrimoniali",
                           "Piano dei conti > Mastri economici",
                           "Mastri patrimoniali > Crediti",
                           "Mastri patrimoniali > Debiti",
                           "Mastri economici > Ricavi",
                           "Mastri economici > Costi",
                           "Crediti > Crediti clienti",
                           "Debiti > Debiti verso fornitori",
                           "Debiti > Imposta Valore Aggiunto",
                           "Ricavi > Ricavi diversi",
                           "Costi > Costi diversi",
                           "Imposta Valore Aggiunto > Iva acquisti",
                           "Imposta Valore Aggiunto > Iva vendite",
                           "Imposta Valore Aggiunto > Iva corrispettivi",
                           "Imposta Valore Aggiunto > Iva indetraibile",
                           "Ricavi diversi > Abbuoni su acquisti",
                           "Costi diversi > Abbuoni su vendite",
                           "Imposta Valore Aggiunto > Iva ad esigibilità differita",
                       }));
}

TEST_F(ChartTree, AccountsWithoutAParentInTheTreeAndCustomersAreLeftOut)
{
    // Its nature is empty, so neither of the two groups can take it.
    putAccount("00060", "Mastro senza natura", "m", "", "000600000000000");
    // Neither this conto nor the sottoconto after it has a parent, as there is no mastro 00099.
    putAccount("00061", "Conto orfano", "cc", "p", "000990006100000", "00099");
    putAccount("00062", "Sottoconto orfano", "s", "p", "000990006100062", "00099");
    putAccount("00063", "Conto doppio", "cc", "p", "000010000500000", "00001");  // the sort key of "Crediti clienti"
    putAccount("00064", "Cliente Rossi", "c", "p", "000010000500064", "00001");
    putAccount("00065", "Fornitore Bianchi", "f", "p", "000020000600065", "00002");
    putAccount("00066", "Banca", "s", "p", "000010000500066", "00001");

    const QStringList lines = edges();
    // Searched in the joined lines, so a name is caught as a parent as well as a child.
    for (const char* left : {"Mastro senza natura", "Conto orfano", "Sottoconto orfano", "Conto doppio", "Cliente Rossi",
                             "Fornitore Bianchi"}) {
        EXPECT_FALSE(lines.join(u'|').contains(QLatin1String(left))) << left;
    }
    // The sort key 00001 00005 00066 shares its first ten digits with that of "Crediti clienti",
    // which kept its place against the second conto with the same key.
    EXPECT_TRUE(lines.contains(QStringLiteral("Crediti clienti > Banca")));
    // The 19 nodes of the new company's chart and "Banca".
    EXPECT_EQ(lines.size(), 20);
}

} // namespace
