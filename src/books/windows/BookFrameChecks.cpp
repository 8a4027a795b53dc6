/*
 * Couples three check boxes and a number field so that ticking one opens the next choice and
 * unticking it closes what follows. The object is a child of the company block's box, so Qt
 * deletes it with that box; the controls stay the window's own. Clicks and changes from code both
 * arrive through the toggled signal, and options() reads the resulting state.
 */
#include "books/windows/BookFrameChecks.h"

#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/fields/NumericEdit.h"

#include <QApplication>
#include <QPalette>

namespace {

const QColor DisabledField(0xE0, 0xE0, 0xE0);

void showField(NumericEdit* field, bool enabled)
{
    field->setEnabled(enabled);
    QPalette colours = field->palette();
    // The enabled colour comes from the application's palette, because the field's own may still
    // hold the grey set earlier.
    const QColor background = enabled ? QApplication::palette(field).color(QPalette::Active, QPalette::Base) : DisabledField;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setColor(group, QPalette::Base, background);
    field->setPalette(colours);
}

} // namespace

BookFrameChecks::BookFrameChecks(CheckBox* companyBlock, CheckBox* sheetNumbers, NumericEdit* firstSheet, CheckBox* yearAndNumber)
    : QObject(companyBlock), m_companyBlock(companyBlock), m_sheetNumbers(sheetNumbers), m_firstSheet(firstSheet),
      m_yearAndNumber(yearAndNumber)
{
    connect(m_companyBlock, &CheckBox::toggled, this, &BookFrameChecks::companyBlockClicked);
    connect(m_sheetNumbers, &CheckBox::toggled, this, &BookFrameChecks::sheetNumbersClicked);
    m_companyBlock->setChecked(true);
    // Called directly as well, because toggled is emitted only on a change: a new box set to
    // unticked would signal nothing and leave its dependants enabled.
    companyBlockClicked(true);
    m_sheetNumbers->setChecked(false);
    sheetNumbersClicked(false);
}

void BookFrameChecks::companyBlockClicked(bool ticked)
{
    // If the box was ticked, this runs sheetNumbersClicked through its signal, which clears the
    // year box too.
    if (!ticked)
        m_sheetNumbers->setChecked(false);
    m_sheetNumbers->setEnabled(ticked);
}

void BookFrameChecks::applyCompanyBlockRule()
{
    companyBlockClicked(m_companyBlock->isChecked());
}

void BookFrameChecks::sheetNumbersClicked(bool ticked)
{
    showField(m_firstSheet, ticked);
    if (!ticked)
        m_yearAndNumber->setChecked(false);
    m_yearAndNumber->setEnabled(ticked);
}

BookOptions BookFrameChecks::options() const
{
    BookOptions options;
    options.companyBlock = m_companyBlock->isChecked();
    options.sheetNumbers = m_sheetNumbers->isChecked();
    options.yearAndNumber = options.sheetNumbers && m_yearAndNumber->isChecked();
    options.firstSheet = std::int32_t(m_firstSheet->EditNumericValue());
    return options;
}
