/*
 * Presents a SheetModel to Qt's item views as a table of fixed size. Nothing of the cells is
 * stored here: reads and edits go straight to the sheet, and its signals come back as dataChanged.
 * Qt counts rows and columns from 0 and the sheet from 1, so each crossing adds or takes away 1.
 * Only the column headings are kept in this class.
 */
#include "core/sheet/windows/SheetTableModel.h"

#include "core/messages/ShowMessage.h"
#include "core/sheet/SheetFonts.h"

#include <QBrush>

using namespace sheet;

// The sheet is held by reference and must outlive this model.
SheetTableModel::SheetTableModel(SheetModel& sheet, QObject* parent) : QAbstractTableModel(parent), m_sheet(sheet)
{
    // Rows 3 to 5 of the sheet become model rows 2 to 4; both ends are included.
    connect(&sheet, &SheetModel::cellsChanged, this, [this](const CellRange& r) {
        emit dataChanged(index(r.row1 - 1, r.col1 - 1), index(r.row2 - 1, r.col2 - 1));
    });
    connect(&sheet, &SheetModel::sheetReset, this, &SheetTableModel::refreshAll);
    connect(&sheet, &SheetModel::viewSettingsChanged, this, &SheetTableModel::refreshAll);
}

void SheetTableModel::refreshAll()
{
    // Announces changed data instead of a model reset, so views keep their selection and current
    // cell.
    emit dataChanged(index(0, 0), index(MaxRows - 1, MaxColumns - 1));
}

int SheetTableModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, so a valid parent has no rows; columnCount follows the same rule.
    return parent.isValid() ? 0 : MaxRows;
}

int SheetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : MaxColumns;
}

QVariant SheetTableModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return m_sheet.cellText(row, col);
    case Qt::EditRole:
        return m_sheet.cellEditText(row, col);
    case Qt::FontRole: {
        QFont font = cellFont(m_sheet.effectiveStyle(row, col));
        // The font follows the zoom: 10 points at 150 percent are shown as 15.
        font.setPointSizeF(font.pointSizeF() * m_sheet.zoomPercent() / 100.0);
        return font;
    }
    case Qt::ForegroundRole: {
        const int colour = m_sheet.styleAt(row, col).fontColour;
        // For colour 0 the empty value leaves the text in the view's own colour.
        return colour == 0 ? QVariant() : QVariant(QBrush(colourFromNumber(colour)));
    }
    case Qt::BackgroundRole: {
        const CellStyle& style = m_sheet.styleAt(row, col);
        return style.fillPattern == 1 ? QVariant(QBrush(colourFromNumber(style.fillForeground))) : QVariant();
    }
    case Qt::TextAlignmentRole: {
        const CellStyle& style = m_sheet.styleAt(row, col);
        const int horizontal = m_sheet.shownAlignment(row, col);
        // Whatever is neither left nor right is centred, including Align::CentreAcross;
        // vertically, what is neither top nor centre goes to the bottom.
        const int h = horizontal == Align::Left ? Qt::AlignLeft : horizontal == Align::Right ? Qt::AlignRight : Qt::AlignHCenter;
        const int v = style.vertical == VAlign::Top ? Qt::AlignTop : style.vertical == VAlign::Centre ? Qt::AlignVCenter : Qt::AlignBottom;
        return h | v;
    }
    default:
        return {};
    }
}

bool SheetTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return false;
    const QString typed = value.toString();
    // Leaving an editor without a change succeeds at once, without cellEdited, so it does not
    // count as an edit.
    if (typed == m_sheet.cellEditText(index.row() + 1, index.column() + 1))
        return true;
    if (!m_sheet.enterCellText(index.row() + 1, index.column() + 1, typed)) {
        // The user is told first; entryRefused then carries the cell and the typed text to whoever
        // listens.
        ShowMessage(QStringLiteral("La formula non è valida: ") + typed, MessageStyle::Exclamation, QString());
        emit entryRefused(index, typed);
        return false;
    }
    emit cellEdited();
    return true;
}

Qt::ItemFlags SheetTableModel::flags(const QModelIndex&) const
{
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant SheetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole) {
        if (orientation == Qt::Vertical)
            return QString::number(section + 1);
        // Headings are keyed by the sheet's column number, so section 0 looks up 1; a column
        // without one shows its letters.
        return m_headings.value(section + 1, columnLetters(section + 1));
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

void SheetTableModel::setColumnHeading(int col, const QString& text)
{
    // An empty text removes the entry instead of storing it, which brings the column letters back.
    if (text.isEmpty())
        m_headings.remove(col);
    else
        m_headings.insert(col, text);
    emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
}
