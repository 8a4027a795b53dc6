/*
 * Edits the line width, line style and cell padding of one QTextTable. The constructor fills the
 * fields from the table's format, converted to points, and apply() converts them back. Nothing
 * reaches the table before apply(), which OK calls ahead of closing. The table is held by plain
 * pointer, so it must still exist when apply() runs.
 */
#include "office/windows/WriterTableBorders.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QTextTable>

namespace {

// The position here is also the combo's index, by which apply() looks the style up, so the combo
// must be filled in this order.
const std::pair<const char*, QTextFrameFormat::BorderStyle> Styles[] = {
    {"Continuo", QTextFrameFormat::BorderStyle_Solid},
    {"Tratteggiato", QTextFrameFormat::BorderStyle_Dashed},
    {"Punteggiato", QTextFrameFormat::BorderStyle_Dotted},
    {"Doppio", QTextFrameFormat::BorderStyle_Double},
};

} // namespace

WriterTableBorders::WriterTableBorders(QTextTable* table, QWidget* parent) : QDialog(parent), m_table(table)
{
    setObjectName(QStringLiteral("TableBorders"));
    setWindowTitle(QStringLiteral("Bordi tabella"));
    const QTextTableFormat format = table->format();
    auto* layout = new QFormLayout(this);
    m_width = new QDoubleSpinBox(this);
    m_width->setObjectName(QStringLiteral("text1"));
    m_width->setRange(0, 10);
    m_width->setDecimals(1);
    m_width->setSuffix(QStringLiteral(" pt"));
    // The factor 0.75 turns the format's number into points: 4 shows as 3.0 pt, and apply() makes
    // 3.0 / 0.75 = 4 of it again.
    m_width->setValue(format.border() * 0.75);
    m_style = new QComboBox(this);
    m_style->setObjectName(QStringLiteral("combo1"));
    for (const auto& [name, style] : Styles) {
        m_style->addItem(QString::fromUtf8(name));
        // A style outside the list leaves the first entry, Continuo, selected, and OK then writes
        // that.
        if (style == format.borderStyle())
            m_style->setCurrentIndex(m_style->count() - 1);
    }
    m_padding = new QDoubleSpinBox(this);
    m_padding->setObjectName(QStringLiteral("text2"));
    m_padding->setRange(0, 20);
    m_padding->setDecimals(1);
    m_padding->setSuffix(QStringLiteral(" pt"));
    m_padding->setValue(format.cellPadding() * 0.75);
    layout->addRow(QStringLiteral("Spessore linee:"), m_width);
    layout->addRow(QStringLiteral("Tipo di linea:"), m_style);
    layout->addRow(QStringLiteral("Spazio nelle celle:"), m_padding);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("command1"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("&Annulla"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Command2"));
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void WriterTableBorders::apply()
{
    // Starting from the present format keeps the table's other properties.
    QTextTableFormat format = m_table->format();
    format.setBorder(m_width->value() / 0.75);
    // currentIndex() is -1 when nothing is selected; that falls back to the first style.
    format.setBorderStyle(Styles[std::max(0, m_style->currentIndex())].second);
    format.setCellPadding(m_padding->value() / 0.75);
    m_table->setFormat(format);
}
