#pragma once

#include "core/money/Money.h"

// The roundings of the VAT settlement. Its totals are kept to four decimals (FourDecimalAmount);
// each rule below says how it rounds, since none of them is the half-to-even of
// FourDecimalAmount::fromDouble.

// The double of a four-decimal amount, as records store it.
double FourDecimalToDouble(FourDecimalAmount amount);
// A four-decimal amount to the cent, halves away from zero (as the figures are printed).
Money FourDecimalToCents(FourDecimalAmount amount);
// A cent amount as a four-decimal one.
FourDecimalAmount CentsToFourDecimal(Money amount);

// Whole euros as the greatest whole number not above x + 0,5: 10,50 gives 11, -10,50 gives -10
// and -10,51 gives -11.
FourDecimalAmount WholeEurosHalfUp(FourDecimalAmount amount);
// To the cent as the greatest cent not above x + 0,005: 617,285 gives 617,29, -0,005 gives 0.
FourDecimalAmount CentsHalfUp(FourDecimalAmount amount);

// The deductible share of the purchase VAT under a pro-rata of `percent` (a whole number): the
// product to four decimals (halves to even), then CentsHalfUp, then WholeEurosHalfUp when the
// settlement is in whole euros. 50 % of 1.234,57 is 617,29; of 1.235 in whole euros 618.
FourDecimalAmount ProRataShare(FourDecimalAmount purchaseVat, int percent, bool wholeEuros);

// The VAT of a ventilated net amount at `ratePercent`, computed from the unrounded net: 0,005 is
// added and the digits past the cent dropped (12,344 gives 12,34, 12,346 gives 12,35). The
// product is taken to the nearest billionth first, so that a binary fraction just below a half
// cent (12,345 held as 12,34499...) rounds as its decimal value does.
Money VentilatedTax(double net, double ratePercent);

// Interest on a debit, kept exact (in hundred-millionths of a euro) and shown to the cent.
class ExactInterest {
public:
    // `percent` is taken to two decimals, as the interest field holds it.
    static ExactInterest on(FourDecimalAmount debit, double percent);
    // The debit and its interest together.
    static ExactInterest plus(FourDecimalAmount debit, ExactInterest interest);
    // To the cent, halves away from zero.
    Money toCents() const;
    qint64 hundredMillionths() const { return m_units; }

private:
    qint64 m_units = 0;
};

// Whether a debit (a positive amount) reaches the smallest debit that is paid, compared in cents.
bool DebitReachesMinimum(FourDecimalAmount debit, double minimumDebit);
// Whether a debit passes that minimum, compared in cents.
bool DebitExceedsMinimum(FourDecimalAmount debit, double minimumDebit);
