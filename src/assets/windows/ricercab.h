#pragma once

#include "accounts/windows/PickerWindow.h"

// The asset picker on F5 in an asset-description field: the descriptions from the text the field
// handed over (SearchPrefixText), the first one selected; a choice answers the description.
class ricercab : public PickerWindow {
    Q_OBJECT
public:
    ricercab();

private:
    QString answer(const QString& line) override;
};
