/*
 * Swaps a date field between the year's template and a date put there by the window, with m_typed
 * deciding whether entering may overwrite it.
 */
#include "documents/windows/EntryDateField.h"

#include "core/RunValues.h"
#include "core/windows/LeaveField.h"
#include "core/windows/MaskedEdit.h"

EntryDateField::EntryDateField(MaskedEdit* field) : QObject(field), m_field(field)
{
    onEnter(field, [this] {
        if (m_typed)
            return;
        m_field->setEditMask(QStringLiteral("%%/%%/%%%%"));
        m_field->setText(YearDateMask);
        m_field->setCursorPosition(0);
    });
}

void EntryDateField::fill(const QString& date)
{
    // Not the user's date: the next entry replaces it with the template.
    m_field->setText(date);
    m_typed = false;
}

void EntryDateField::clear()
{
    m_field->setEditMask(QString());
    m_field->clear();
    m_typed = false;
}
