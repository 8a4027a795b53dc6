/*
 * Shows the chart of accounts as a tree that is built whole in the constructor from the list
 * ChartTreeNodes returns. Names are put in order later, a node's children being sorted when it is
 * expanded.
 */
#include "accounts/windows/LISTAPC.h"

#include "accounts/ChartTree.h"
#include "core/windows/controls/Controls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Nodes sort by their text without regard to case, as names are read.
class NameNode : public QTreeWidgetItem {
public:
    explicit NameNode(const QString& text) : QTreeWidgetItem(QStringList{text}) {}

    bool operator<(const QTreeWidgetItem& other) const override
    {
        return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

LISTAPC::LISTAPC() : TreeView1(MakeControl<QTreeWidget>(this, "TreeView1"))
{
    // The tree fills the window, whatever size the user gives it.
    (new QVBoxLayout(this))->addWidget(TreeView1);
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    connect(TreeView1, &QTreeWidget::itemExpanded, this, &LISTAPC::sortChildrenOnExpand);
    connect(TreeView1, &QTreeWidget::itemClicked, this, [](QTreeWidgetItem* node) { copyNodeTextOnClick(node); });
    buildChartTree();
    applyDesign({.title = QStringLiteral("Struttura piano dei conti"),
                 .place = WindowPlace::MainArea,
                 .size = TwipsRect{0, 0, 5640, 6240}});
}

void LISTAPC::buildChartTree()
{
    QHash<QString, QTreeWidgetItem*> keyed;
    for (const ChartTreeNode& node : ChartTreeNodes()) {
        // The tree owns its top-level items and each item its children, so nothing here deletes
        // them.
        auto* item = new NameNode(node.text);
        if (node.parentKey.isEmpty())
            TreeView1->addTopLevelItem(item);
        else
            keyed.value(node.parentKey)->addChild(item);
        // A parent has to come before its children in the list: a key not yet entered here gives a
        // null item above, and addChild would be called on it. A node with an empty key can have
        // no children.
        if (!node.key.isEmpty())
            keyed.insert(node.key, item);
    }
}

void LISTAPC::sortChildrenOnExpand(QTreeWidgetItem* node)
{
    // The children of the root keep the order in which the list gave them.
    if (node->text(0) != ChartTreeRootText)
        node->sortChildren(0, Qt::AscendingOrder);
}

void LISTAPC::copyNodeTextOnClick(QTreeWidgetItem* node)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(node->text(0));
}
