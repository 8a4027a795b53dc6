/*
 * Sorts the selected block on a key that is a row or column number. offerKeys fills combo1 with
 * candidates from the bounds stored by the constructor, while confirm reads the bounds afresh and
 * parses whatever text combo1 holds, chosen or typed. Key and direction reach sortRange as one
 * signed number.
 */
#include "core/sheet/windows/fogliod3.h"

#include "core/sheet/SheetModel.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>

#include <cmath>

namespace {

// The figure at the start of a key typed or chosen (" 3" is 3); 0 when there is none.
double leadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && (trimmed[end].isDigit() || (end == 0 && (trimmed[0] == u'-' || trimmed[0] == u'+'))))
        ++end;
    return trimmed.left(end).toDouble();
}

} // namespace

fogliod3::fogliod3()
    : SheetDialog({240, 2040, 1215, 375}, {2025, 2040, 1215, 375}),
      Label2(MakeControlAt<QLabel>(this, "Label2", {240, 240, 855, 285}, QStringLiteral("Chiave"))),
      combo1(MakeControlAt<QComboBox>(this, "combo1", {1140, 210, 2100, 315})),
      Option1(MakeControlAt<OptionButton>(this, "Option1", {240, 720, 1335, 285}, QStringLiteral("Per riga"))),
      Option2(MakeControlAt<OptionButton>(this, "Option2", {240, 1080, 1335, 285}, QStringLiteral("Per colonna"))),
      Option3(MakeControlAt<OptionButton>(this, "Option3", {1800, 720, 1560, 285}, QStringLiteral("Crescente"))),
      Option4(MakeControlAt<OptionButton>(this, "Option4", {1800, 1080, 1560, 285}, QStringLiteral("Decrescente")))
{
    combo1->setEditable(true);
    combo1->setInsertPolicy(QComboBox::NoInsert);
    // Two exclusive groups keep the questions apart, so that one button of each pair can be
    // checked at the same time.
    auto* by = new QButtonGroup(this);
    by->addButton(Option1);
    by->addButton(Option2);
    auto* direction = new QButtonGroup(this);
    direction->addButton(Option3);
    direction->addButton(Option4);
    Option1->setChecked(true);
    Option3->setChecked(true);
    if (sheet::SheetModel* sheet = openSheet(); sheet && sheet->selectionBounds(0, m_row1, m_col1, m_row2, m_col2))
        offerKeys(1, m_col2);
    // Sorting by row needs a column as key and sorting by column a row, so a click on either
    // button replaces the keys offered. setChecked does not emit clicked, so the checks set above
    // do not come through here.
    connect(Option1, &QAbstractButton::clicked, this, [this] { offerKeys(m_col1, m_col2); });
    connect(Option2, &QAbstractButton::clicked, this, [this] { offerKeys(m_row1, m_row2); });
    combo1->setFocus();
    applyDesign({.title = QStringLiteral("Ordinamento"), .size = TwipsRect{0, 0, 3480, 2640}, .fixedSize = true});
}

// Clearing first also drops a key typed so far. Bounds 2 and 4 give " 2", " 3" and " 4" with the
// first one current; the leading blank is trimmed again by leadingNumber. A range with last below
// first leaves the list empty and no item current.
void fogliod3::offerKeys(int first, int last)
{
    combo1->clear();
    for (int key = first; key <= last; ++key)
        combo1->addItem(u' ' + QString::number(key));
    combo1->setCurrentIndex(combo1->count() > 0 ? 0 : -1);
}

bool fogliod3::confirm()
{
    sheet::SheetModel* sheet = openSheet();
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    if (!sheet || !sheet->selectionBounds(0, row1, col1, row2, col2))
        return true;
    // The sign carries the direction: key 3 goes to sortRange as 3 when ascending and as -3 when
    // descending. A text without a number goes there as 0.
    int key = int(std::round(leadingNumber(combo1->currentText())));
    if (Option4->isChecked())
        key = -key;
    sheetChanged(sheet->sortRange(row1, col1, row2, col2, Option1->isChecked(), key));
    return true;
}
