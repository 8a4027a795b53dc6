#pragma once

#include "accounts/windows/PickerWindow.h"

// The most-used accounts on F9: every entry of the list with its account code, the account chosen
// most often selected. A choice counts for its entry and answers the account's name.
class RICERCAF : public PickerWindow {
    Q_OBJECT
public:
    RICERCAF();

private:
    QString answer(const QString& line) override;
};
