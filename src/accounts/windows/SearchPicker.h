#pragma once

#include "accounts/windows/PickerWindow.h"

// One of the search pickers "ricerca1" to "ricerca8": its list holds the accounts of its kind from
// the text the field handed over (SearchPrefixText), the first line selected.
class SearchPicker : public PickerWindow {
    Q_OBJECT
public:
    explicit SearchPicker(int number);

private:
    QString answer(const QString& line) override;

    int m_number;
};
