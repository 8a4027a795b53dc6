/*
 * Checks a typed VAT number by its form and check digit alone, and warns the user without handing
 * a result back to the caller.
 */
#include "core/vatnumber/VatNumber.h"

#include "core/messages/ShowMessage.h"

namespace {

bool isWellFormed(const QString& text)
{
    // All zeros would pass the check digit, so they are ruled out by name.
    if (text.size() != 11 || text == QLatin1String("00000000000"))
        return false;
    int total = 0;
    for (int i = 0; i < 11; ++i) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return false;
        const int digit = text[i].unicode() - '0';
        if (i == 10)
            break;
        // Digits in even positions (counting from 1) are doubled and their two digits added.
        total += i % 2 == 0 ? digit : (2 * digit) / 10 + (2 * digit) % 10;
    }
    // For "12345678903" the first ten digits total 47, and 10 - 7 gives the check digit 3. The
    // outer remainder turns 10 into 0 when the total ends in 0.
    const int checkDigit = (10 - total % 10) % 10;
    return text[10].unicode() - '0' == checkDigit;
}

} // namespace

void CheckVatNumber(const QString& text)
{
    if (text.isEmpty() || isWellFormed(text))
        return;
    Beep();
    ShowMessage(QStringLiteral("La partita iva inserita non è corretta"), MessageStyle::Information, QString());
}
