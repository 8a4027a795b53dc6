#pragma once

#include "core/windows/fields/EditField.h"

#include <limits>

// The program's number field. It takes digits, "," before the decimals (the keypad's decimal key
// types it too), "." between thousands and, when allowed, a leading "-", within the integer digits
// and decimals it is set to. It shows its value the Italian way ("1.234,50") once the user
// leaves it; an empty field stays empty and is worth 0. A character it cannot take beeps.
//
// EditNumericValue is read from the text on screen, so a window gets what was typed even when a
// button is pressed by its access key without the field losing the focus.
class NumericEdit : public EditField {
    Q_OBJECT
public:
    explicit NumericEdit(QWidget* parent = nullptr);

    // Digits allowed after the "," and before it; the settings apply to what is typed from now on.
    void setDecimals(int decimals);
    void setIntegerDigits(int digits);
    void setNegativeAllowed(bool allowed);
    // The largest value the field takes; a key that would go beyond it is refused.
    void setMaximum(double maximum);
    int decimals() const { return m_decimals; }

    double EditNumericValue() const;
    // Shows the value, rounded half away from zero to the field's decimals.
    void setEditNumericValue(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateValidator();

    int m_decimals = 2;
    int m_integerDigits = 9;
    bool m_negativeAllowed = true;
    double m_maximum = std::numeric_limits<double>::infinity();
};
