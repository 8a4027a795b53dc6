#pragma once

#include <QComboBox>

// An editable combo box that completes what is typed from its list and adds nothing to it.
inline QComboBox* AutoCompleting(QComboBox* combo)
{
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}
