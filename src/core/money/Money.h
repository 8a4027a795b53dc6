#pragma once

#include <QtGlobal>
#include <compare>

// A euro amount counted in whole cents. Records keep amounts as doubles; every sum, split and
// rounding is done on Money so that no cent is gained or lost to binary fractions.
class Money {
public:
    constexpr Money() = default;

    static constexpr Money fromCents(qint64 cents) { return Money(cents); }
    // The nearest cent to the double's decimal value, halves away from zero (see DecimalDigits).
    // Values beyond the range of qint64 cents saturate; NaN and infinities read as zero.
    static Money fromDouble(double euros);

    constexpr qint64 cents() const { return m_cents; }
    // The double nearest to the exact amount, as records store it.
    double toDouble() const { return double(m_cents) / 100.0; }
    constexpr bool isZero() const { return m_cents == 0; }

    constexpr Money operator-() const { return Money(-m_cents); }
    constexpr Money& operator+=(Money other) { m_cents += other.m_cents; return *this; }
    constexpr Money& operator-=(Money other) { m_cents -= other.m_cents; return *this; }
    friend constexpr Money operator+(Money a, Money b) { return a += b; }
    friend constexpr Money operator-(Money a, Money b) { return a -= b; }
    friend constexpr Money operator*(Money a, qint64 times) { return Money(a.m_cents * times); }
    friend constexpr auto operator<=>(Money, Money) = default;

private:
    constexpr explicit Money(qint64 cents) : m_cents(cents) {}
    qint64 m_cents = 0;
};

// An amount in ten-thousandths of a euro: the fixed-point form in which the debits and credits of
// an entry are summed to test its balance (see BalanceRules.h).
class FourDecimalAmount {
public:
    constexpr FourDecimalAmount() = default;

    static constexpr FourDecimalAmount fromUnits(qint64 tenThousandths) { return FourDecimalAmount(tenThousandths); }
    // The double's decimal value to four decimals, halves to the even digit (0,00005 gives 0 and
    // 0,00015 gives 0,0002). Values beyond the range saturate; NaN and infinities read as zero.
    static FourDecimalAmount fromDouble(double euros);

    static constexpr FourDecimalAmount fromMoney(Money amount) { return FourDecimalAmount(amount.cents() * 100); }

    constexpr qint64 units() const { return m_units; }
    // The double nearest to the exact figure, as records store it.
    double toDouble() const { return double(m_units) / 10000.0; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr FourDecimalAmount operator-() const { return FourDecimalAmount(-m_units); }
    constexpr FourDecimalAmount& operator+=(FourDecimalAmount other) { m_units += other.m_units; return *this; }
    constexpr FourDecimalAmount& operator-=(FourDecimalAmount other) { m_units -= other.m_units; return *this; }
    friend constexpr FourDecimalAmount operator+(FourDecimalAmount a, FourDecimalAmount b) { return a += b; }
    friend constexpr FourDecimalAmount operator-(FourDecimalAmount a, FourDecimalAmount b) { return a -= b; }
    friend constexpr FourDecimalAmount operator*(FourDecimalAmount a, qint64 times) { return FourDecimalAmount(a.m_units * times); }
    friend constexpr auto operator<=>(FourDecimalAmount, FourDecimalAmount) = default;

private:
    constexpr explicit FourDecimalAmount(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

// The VAT on `taxable` at `ratePercent` (22, 10, 8.5 ...; up to four decimals are honoured),
// rounded half away from zero to the cent: 10,25 at 10 % is 1,03 and -2,25 at 10 % is -0,23.
Money VatAmount(Money taxable, double ratePercent);

// A VAT-inclusive amount split into its net amount and the VAT it contains, at `ratePercent`.
struct ExtractedVat {
    Money net;
    Money vat;
    bool operator==(const ExtractedVat&) const = default;
};

// The net is gross × 100 / (100 + rate), rounded half away from zero to the cent, and the VAT what
// is left of the gross. When the VAT of that net (VatAmount) would make net and VAT one cent more
// than the gross, that cent moves from the net to the VAT: 10,05 at 21 % gives 8,30 and 1,75.
// Worked on the magnitude, so -G gives the mirror of G; net and VAT always add up to the gross.
ExtractedVat ExtractVat(Money gross, double ratePercent);
