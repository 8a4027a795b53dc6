#pragma once

#include <QString>
#include <vector>

// One node of the tree of the chart of accounts: the root, the two groups of mastri, mastri,
// conti and sottoconti (customers, suppliers and agents are not in the tree).
struct ChartTreeNode {
    QString key;        // empty for a sottoconto
    QString parentKey;  // empty for the root
    QString text;
};

// The text of the root. Every other node lists its children in alphabetical order when it is
// expanded; the root keeps its two groups in the order they are added.
inline const QString ChartTreeRootText = QStringLiteral("Piano dei conti");

// The nodes of the chart of the chosen company and year, parents before their children: the
// mastri of each nature under their group, conti under their mastro, sottoconti under their
// conto. A node whose parent is not in the tree, or whose key another node has, is left out.
// Each scan ends at the first read that does not give an account of its type.
std::vector<ChartTreeNode> ChartTreeNodes();
