#pragma once

#include "core/money/Money.h"
#include "lists/AnnualListRow.h"

#include <QString>
#include <QStringList>

// The printed lines of the yearly annexes of customers and of suppliers: fixed columns of a
// fixed-pitch page, amounts right-aligned in their fields and never cut (a wider figure makes the
// line longer).

// One name's amounts of one kind of document: A taxable operations, B their VAT, C the taxable
// amounts of the column C codes, D those of the column D code.
struct AnnexAmounts {
    Money a, b, c, d;
    Money total() const { return a + b + c + d; }
    AnnexAmounts& operator+=(const AnnexAmounts& other)
    {
        a += other.a;
        b += other.b;
        c += other.c;
        d += other.d;
        return *this;
    }
    bool operator==(const AnnexAmounts&) const = default;
};

// What a block shows of the name's account.
struct AnnexParty {
    QString name;
    QString address;
    QString town;
    QString vatNumber;
};

// Amounts of documents dated in the year and in other years, with their invoice counts (suppliers).
struct AnnexFigures {
    AnnexAmounts year;
    AnnexAmounts other;
    int yearInvoices = 0;
    int otherInvoices = 0;
};

// 95 macrons: a line along the top of the character cells.
QString AnnexRule();

// The twelve heading lines of page `page`; the declarant is the chosen company.
QStringList AnnexHeading(AnnualListKind kind, int page, const QString& companyName, const QString& companyVatNumber);

// The four lines of a name: name and seat, the year's line under its progressive number and VAT
// number, the other years' line, the rule.
QStringList AnnexBlock(AnnualListKind kind, int number, const AnnexParty& party, const AnnexFigures& figures);

// "Riporti prec." with what was carried into the page, "Totali" with the totals so far, the rule.
QStringList AnnexClosingLines(AnnualListKind kind, const AnnexAmounts& carried, int carriedInvoices, const AnnexAmounts& totals,
                              int totalInvoices);

// The supplier annex's line before its final closing lines.
inline const QString AnnexImportsLine = QStringLiteral("Dati relativi import.");
