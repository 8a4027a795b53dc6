/*
 * Composes the text lines of a yearly list of customers or suppliers: a page heading, a block for
 * each party and the closing sums. Everything is aligned by counting characters, so it needs a
 * fixed-pitch font. Each line with amounts starts with 20 characters of its own, to which
 * amountColumns adds 75 more, and that makes the 95 of AnnexRule. The functions keep no state:
 * numbering, sums and page breaks are up to the caller, who can count on 12 heading lines, 4 for a
 * block and 3 for the closing.
 */
#include "lists/AnnexLines.h"

#include "core/money/NumberFormat.h"

namespace {

// The longest amount the pattern spells out, such as 999,999,999.00, takes 14 characters and so
// leaves one blank in a column of 15.
const QString AmountPattern = QStringLiteral("###,###,##0.00");
// With the five characters put before them, the 90 hyphens reach the 95 of the rule.
const QString Hyphens = QString(90, u'-');

bool customers(AnnualListKind kind)
{
    return kind == AnnualListKind::Customers;
}

QString blanks(int count)
{
    return QString(count, u' ');
}

// A text filled with blanks to `width`; a longer one stays whole.
QString filled(const QString& text, int width)
{
    return text.leftJustified(width, u' ');
}

// Like filled(), this never cuts: a number wider than its column stays whole and pushes the rest
// of the line to the right.
QString rightAligned(const QString& text, int width)
{
    return text.rightJustified(width, u' ');
}

// The amount columns after column 20: customers A (15), B, C and the total (20 each); suppliers A,
// B, C, D and the total (15 each).
QString amountColumns(AnnualListKind kind, const AnnexAmounts& amounts)
{
    // Both kinds add 75 characters: 15 + 3 x 20 for customers, 5 x 15 for suppliers. A changed
    // width has to be made up elsewhere in the line and matched in the headings.
    QString line;
    if (customers(kind)) {
        line += rightAligned(FormatAmount(amounts.a, AmountPattern), 15);
        for (Money m : {amounts.b, amounts.c, amounts.total()})
            line += rightAligned(FormatAmount(m, AmountPattern), 20);
    } else {
        for (Money m : {amounts.a, amounts.b, amounts.c, amounts.d, amounts.total()})
            line += rightAligned(FormatAmount(m, AmountPattern), 15);
    }
    return line;
}

// The pattern gives the digits and the width the column, so a count of 7 with "#0" and width 3
// becomes two blanks and a 7.
QString invoices(int count, const QString& pattern, int width)
{
    return rightAligned(FormatNumber(count, pattern), width);
}

} // namespace

QString AnnexRule()
{
    return QString(95, QChar(0x00AF));
}

QStringList AnnexHeading(AnnualListKind kind, int page, const QString& companyName, const QString& companyVatNumber)
{
    // Both titles are 16 characters long, the customers' one by two blanks at its end, so "Pag. "
    // starts after 88 characters for either kind.
    const bool c = customers(kind);
    return {
        blanks(40) + (c ? QStringLiteral("ELENCO CLIENTI  ") : QStringLiteral("ELENCO FORNITORI")) + blanks(32) + QStringLiteral("Pag. ")
            + QString::number(page),
        QStringLiteral("Dichiarante: ") + filled(companyName, 40) + blanks(15) + QStringLiteral("Partita iva: ") + companyVatNumber,
        AnnexRule(),
        QStringLiteral("     Denominazione o Rag.Sociale o Cognome e Nome   Sede, Domicilio, Via e n.civico,  Comune"),
        blanks(5) + Hyphens,
        c ? QStringLiteral("                      (A)Operazioni       (B)Imposte          (C)Non imponibili          Totale")
          : QStringLiteral("                  N.  (A)Operazioni  (B)Imposte     (C)Acq.senza   (D)Acquisti non       Totale"),
        c ? QStringLiteral("                         imponibili          addebitate          ed esenti              (A+B+C)")
          : QStringLiteral("                Fatt.    imponibili     addebitate     imposta        imp.art.8/2c    (A+B+C+D)"),
        QStringLiteral("N.   ") + Hyphens,
        QStringLiteral("Prog.  Partita iva                         Da fatture emesse nell'anno"),
        blanks(5) + Hyphens,
        QStringLiteral("     PF - da barrare se persona fisica     Da fatture emesse nell'anno precedente "),
        AnnexRule(),
    };
}

QStringList AnnexBlock(AnnualListKind kind, int number, const AnnexParty& party, const AnnexFigures& figures)
{
    const QString name = blanks(5) + filled(party.name, 30) + u' ' + filled(party.address, 30) + u' ' + filled(party.town, 30);
    // The start of the year line comes to 20 characters: 4 for the number, a blank and 11 for the
    // VAT number, then 4 blanks for customers, or a blank and a 3-wide invoice count for
    // suppliers.
    QString year = invoices(number, QStringLiteral("###0"), 4) + u' ' + filled(party.vatNumber, 11);
    // This start comes to 20 as well: 7 up to "PF", then 13 blanks, or 10 blanks and the 3-wide
    // count, which falls right under the year's.
    QString other = blanks(5) + QStringLiteral("PF");
    if (customers(kind)) {
        year += blanks(4);
        other += blanks(13);
    } else {
        year += u' ' + invoices(figures.yearInvoices, QStringLiteral("#0"), 3);
        other += blanks(10) + invoices(figures.otherInvoices, QStringLiteral("#0"), 3);
    }
    return {name, year + amountColumns(kind, figures.year), other + amountColumns(kind, figures.other), AnnexRule()};
}

QStringList AnnexClosingLines(AnnualListKind kind, const AnnexAmounts& carried, int carriedInvoices, const AnnexAmounts& totals,
                              int totalInvoices)
{
    // Each caption is padded to 16 characters and the count takes 4, which again makes 20 before
    // the amounts. For customers the count is left blank, whatever number is passed.
    const auto line = [&](const QString& caption, const AnnexAmounts& amounts, int count) {
        const QString counted = customers(kind) ? blanks(4) : invoices(count, QStringLiteral("###0"), 4);
        return caption + counted + amountColumns(kind, amounts);
    };
    return {line(QStringLiteral("Riporti prec.   "), carried, carriedInvoices), line(QStringLiteral("Totali          "), totals, totalInvoices),
            AnnexRule()};
}
