#pragma once

#include "core/windows/frame/ProgramWindow.h"

class QTreeWidget;
class QTreeWidgetItem;

// "Struttura piano dei conti": the chart of the chosen company and year as a tree of names, read
// once when the window opens. Clicking a node puts its text on the clipboard.
class LISTAPC : public ProgramWindow {
    Q_OBJECT
public:
    LISTAPC();

private:
    void buildChartTree();
    static void sortChildrenOnExpand(QTreeWidgetItem* node);
    static void copyNodeTextOnClick(QTreeWidgetItem* node);

    QTreeWidget* TreeView1;
};
