#pragma once

#include "core/sheet/SheetModel.h"

#include <QAbstractTableModel>
#include <QHash>

// The sheet as the table view sees it: rows and columns from 0, the whole sheet's size, the
// shown texts, fonts at the zoom, colours and alignment; editing goes through the typing rules.
class SheetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SheetTableModel(sheet::SheetModel& sheet, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The caption of column `col` (from 1) instead of its letters; an empty text gives them back.
    void setColumnHeading(int col, const QString& text);

signals:
    // The user changed a cell by typing.
    void cellEdited();
    // The sheet refused what was typed into a cell (a formula it cannot read); the cell is as it was.
    void entryRefused(const QModelIndex& index, const QString& typed);

private:
    void refreshAll();

    sheet::SheetModel& m_sheet;
    QHash<int, QString> m_headings;
};
