/*
 * Builds the VAT settlement as a list of text lines, one string for each line of paper.
 * SettlementDocumentLines joins the parts in print order: heading, purchases, sales, takings and
 * summary. The figures arrive already gathered and summarised; the work here is choosing which
 * codes appear in which section, adding up the section totals and padding every value to fixed
 * columns. The request steers the variations: month, quarter or year, one register or all, code
 * descriptions, ventilation. Besides its arguments the text depends on two shared values, the
 * company record buffer and CurrentYear, so both must be set before the lines are built.
 */
#include "vat/SettlementLayout.h"

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/MonthNames.h"
#include "core/money/NumberFormat.h"

namespace {

const QString AmountPattern = QStringLiteral("###,###,##0.00");
const QChar Macron(0x00AF);
// Ends its two amount headings at columns 31 and 45, where rateLine and totalLine end their
// amounts; widths changed in one place must be changed in the others.
const QString RateHeading = QStringLiteral("Aliquota             Imponibile       Imposta");
const QString ExemptHeading = QStringLiteral("Articolo           Imponibile  ");

QString amount(FourDecimalAmount value, int width)
{
    return FormatFourDecimalAmount(value, AmountPattern).rightJustified(width);
}

QString sectionRule(const SettlementRequest& r)
{
    // A rate line without description is 45 characters wide, so 50 covers it; a description starts
    // after column 47, and 65 leaves it 18 characters above the rule.
    return QString(r.codeDescriptions ? 65 : 50, Macron);
}

QString rateLine(double rate, FourDecimalAmount taxable, FourDecimalAmount tax, const QString* description)
{
    // The rate's 4 characters and 13 spaces make the 17 that totalLine leaves blank, then 14 for
    // each amount. A rate text of five characters, such as 12.25, pushes both amounts one column
    // to the right.
    QString line = SettlementRateText(rate).leftJustified(4) + QString(13, u' ') + amount(taxable, 14) + amount(tax, 14);
    if (description)
        line += QStringLiteral("  ") + *description;
    return line;
}

QString totalLine(FourDecimalAmount taxable, FourDecimalAmount tax)
{
    return QString(17, u' ') + amount(taxable, 14) + amount(tax, 14);
}

// The labels passed in are padded to 19 characters, so the figures end at column 34; a new label
// needs the same length.
QString summaryLine(const char* label, const QString& figure)
{
    return QLatin1String(label) + figure.rightJustified(15);
}

// Used for the balances, where the label says credit or debit and the figure is printed without
// its sign.
FourDecimalAmount absolute(FourDecimalAmount value)
{
    return value < FourDecimalAmount() ? -value : value;
}

using SectionTest = bool (*)(const VatCodeRow&, const PerCodeTotals&, int);

// The rate lines of one section and its totals line between rules.
void rateSection(QStringList& lines, const SettlementRequest& r, const SettlementFigures& f, const PerCodeTotals& totals,
                 SectionTest member, FourDecimalAmount& taxableTotal, FourDecimalAmount& taxTotal)
{
    lines << RateHeading;
    for (int slot = 0; slot < VatCodeSlots; ++slot) {
        // The slot number indexes the code table and the totals alike, so the two must keep the
        // same order of codes.
        const VatCodeRow& code = f.codes[std::size_t(slot)];
        if (!member(code, totals, slot))
            continue;
        lines << rateLine(code.rate, totals.taxable[std::size_t(slot)], totals.tax[std::size_t(slot)],
                          r.codeDescriptions ? &code.description : nullptr);
        // Added to what the caller passes in, never reset here: the caller zeroes both before each
        // section and can go on using them afterwards.
        taxableTotal += totals.taxable[std::size_t(slot)];
        taxTotal += totals.tax[std::size_t(slot)];
    }
    // No rule follows the totals line; the callers add it, because the sales section may first put
    // the deferred VAT under these totals.
    lines << sectionRule(r) << totalLine(taxableTotal, taxTotal);
}

bool oneRegister(const SettlementRequest& r)
{
    return !r.vatRegister.isEmpty();
}

bool wholeYear(const SettlementRequest& r)
{
    return r.span == SettlementSpan::Year;
}

// A purchase code of rate 0 whose lines of one register carry VAT but no taxable amount still
// shows, with a zero amount, in that register's settlement.
bool inExemptWithTaxOnly(const VatCodeRow& code, const PerCodeTotals& totals, int slot)
{
    return totals.any(slot) && code.rate == 0;
}

// Prints a single amount column, the taxable one, with the code's description in place of a rate.
// The 15 characters of description and 14 of amount end at column 29, under the heading's
// "Imponibile".
void exemptSection(QStringList& lines, const SettlementRequest& r, const SettlementFigures& f, const PerCodeTotals& totals,
                   SectionTest member = InExempt)
{
    lines << QStringLiteral("ESENTE - NON SOGGETTO") << ExemptHeading;
    FourDecimalAmount total;
    for (int slot = 0; slot < VatCodeSlots; ++slot) {
        const VatCodeRow& code = f.codes[std::size_t(slot)];
        if (!member(code, totals, slot))
            continue;
        lines << code.description.leftJustified(15) + amount(totals.taxable[std::size_t(slot)], 14);
        total += totals.taxable[std::size_t(slot)];
    }
    lines << sectionRule(r) << QString(15, u' ') + amount(total, 14) << sectionRule(r);
}

QString titleLine(const SettlementRequest& r)
{
    // The year's title is complete here, so the switch below only has a month or a quarter to
    // name.
    if (wholeYear(r))
        return QString(35, u' ') + QStringLiteral("LIQUIDAZIONE IVA Anno: ") + CurrentYear;
    // The smaller margin makes up for part of the width that the register's name adds at the end
    // of the title.
    QString title = QString(oneRegister(r) ? 22 : 28, u' ') + QStringLiteral("LIQUIDAZIONE IVA  ");
    switch (r.span) {
    case SettlementSpan::Month: title += QStringLiteral("Mese: ") + MonthNames[r.month]; break;
    case SettlementSpan::Quarter: title += QString::number(r.quarter) + QStringLiteral("° Trimestre"); break;
    case SettlementSpan::Year: break;
    }
    title += QStringLiteral("  Anno: ") + CurrentYear;
    if (oneRegister(r))
        title += QStringLiteral("  Registro: ") + r.vatRegister;
    return title;
}

} // namespace

QString SettlementRateText(double rate)
{
    QString text = QString::number(rate, 'f', 4);
    // The zeros go before the point, so the loop stops at the point and keeps those of a whole
    // number: 10 becomes "10.0000", "10." and then "10". A rate of 0 ends as "0", since its point
    // is gone before the leading zero is looked for; 0.5 ends as ".5".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

QStringList SettlementHeadingLines(const SettlementRequest& r)
{
    QStringList lines;
    for (int i = 1; i <= r.leadingBlankLines; ++i)
        lines << QString();
    const QString rule(91, Macron);
    lines << rule << titleLine(r);
    if (r.companyBlock) {
        // Taken from the archive's record buffer as it stands; nothing is read from the archive
        // here, so the company's record must already be loaded.
        const CompanyRecord& company = CompanyArchive.Read;
        lines << company.Name << company.Address << company.Town << QStringLiteral("P.IVA ") + company.VatNumber;
    } else {
        // Four empty lines take the place of the company's, so that what follows starts at the
        // same height on the page.
        lines << QString() << QString() << QString() << QString();
    }
    lines << rule << QStringLiteral(" ");
    return lines;
}

QStringList PurchaseSectionLines(const SettlementRequest& r, const SettlementFigures& f)
{
    QStringList lines{QStringLiteral("                   IVA ACQUISTI"), sectionRule(r)};
    FourDecimalAmount taxable, tax;
    lines << QStringLiteral("IVA NORMALE");
    // The year's and one register's documents set the purchase sections apart by a blank line.
    const bool spaced = wholeYear(r) || oneRegister(r);
    rateSection(lines, r, f, f.purchases, InPurchaseNormal, taxable, tax);
    lines << sectionRule(r);
    if (spaced)
        lines << QStringLiteral("  ");
    // The same two totals serve both rate sections; without this the non-deductible totals would
    // include the normal ones.
    taxable = tax = FourDecimalAmount();
    lines << QStringLiteral("IVA INDETRAIBILE");
    rateSection(lines, r, f, f.purchases, InPurchaseNonDeductible, taxable, tax);
    lines << sectionRule(r);
    if (spaced)
        lines << QStringLiteral("  ");
    exemptSection(lines, r, f, f.purchases, oneRegister(r) ? inExemptWithTaxOnly : InExempt);
    lines << QStringLiteral(" ") << QStringLiteral(" ");
    return lines;
}

QStringList SalesSectionLines(const SettlementRequest& r, const SettlementFigures& f)
{
    QStringList lines{QStringLiteral("                   IVA VENDITE "), sectionRule(r), QStringLiteral("IVA NORMALE")};
    FourDecimalAmount taxable, tax;
    rateSection(lines, r, f, f.sales, InSalesNormal, taxable, tax);
    // Only the tax decides whether the block appears. It adds the VAT collected now on earlier
    // operations to the normal totals: 1000 and 220 with 100 and 22 deferred give a last line of
    // 1100 and 242. The last label is padded to 17 characters in both wordings, which keeps its
    // amounts in the section's columns.
    if (!f.deferredCollectedTax.isZero()) {
        const bool year = wholeYear(r);
        lines << QStringLiteral("Operazioni") << QStringLiteral("effettuate in ")
              << (year ? QStringLiteral("anni precedenti") : QStringLiteral("periodi precedenti")) << QStringLiteral("ma con imposta")
              << QStringLiteral("esigibile nel")
              << (year ? QStringLiteral("corrente anno    ") : QStringLiteral("corrente periodo ")) + amount(f.deferredCollectedTaxable, 14) + amount(f.deferredCollectedTax, 14)
              << QString(17, u' ') + QString(33, Macron)
              << totalLine(taxable + f.deferredCollectedTaxable, tax + f.deferredCollectedTax);
    }
    lines << sectionRule(r) << QStringLiteral("  ");
    exemptSection(lines, r, f, f.sales);
    lines << QStringLiteral(" ") << QStringLiteral(" ");
    return lines;
}

QStringList TakingsSectionLines(const SettlementRequest& r, const SettlementFigures& f)
{
    FourDecimalAmount taxable, tax;
    QStringList lines;
    // Ventilation replaces the list by code altogether: the rows come from the ventilation figures
    // and the takings totals per code are not used.
    if (r.ventilation) {
        lines << QStringLiteral("           VENTILAZIONE IVA CORRISPETTIVI") << sectionRule(r) << RateHeading;
        for (const VentilationRow& row : f.ventilation) {
            // The row's tax is held in cents and its taxable amount in four decimals; the tax is
            // converted first so that both add up in the same unit.
            const FourDecimalAmount rowTax = CentsToFourDecimal(row.tax);
            // A row without VAT stays in the totals unprinted.
            if (rowTax > FourDecimalAmount())
                lines << rateLine(row.rate, row.taxable, rowTax, nullptr);
            taxable += row.taxable;
            tax += rowTax;
        }
        lines << sectionRule(r) << totalLine(taxable, tax) << QStringLiteral(" ") << QStringLiteral(" ");
        return lines;
    }
    lines << QStringLiteral("                  CORRISPETTIVI") << sectionRule(r) << RateHeading;
    for (int slot = 0; slot < VatCodeSlots; ++slot) {
        if (!f.takings.any(slot))
            continue;
        const VatCodeRow& code = f.codes[std::size_t(slot)];
        const FourDecimalAmount slotTaxable = f.takings.taxable[std::size_t(slot)], slotTax = f.takings.tax[std::size_t(slot)];
        const QString* description = r.codeDescriptions ? &code.description : nullptr;
        if (code.rate != 0) {
            lines << rateLine(code.rate, slotTaxable, slotTax, description);
        } else {
            // Codes of rate 0 share this section with the others instead of having an exempt one;
            // the description fills the 17 characters where the rate would stand, so the amounts
            // stay in line.
            QString line = code.description.leftJustified(17) + amount(slotTaxable, 14) + amount(slotTax, 14);
            if (description)
                line += QStringLiteral("  ") + *description;
            lines << line;
        }
        taxable += slotTaxable;
        tax += slotTax;
    }
    lines << sectionRule(r) << totalLine(taxable, tax) << sectionRule(r) << QStringLiteral("  ");
    return lines;
}

QStringList SummaryLines(const SettlementRequest& r, const SettlementFigures& f, const SettlementSummary& s)
{
    QStringList lines;
    // A balance of exactly zero counts as a credit, here and for the period's balance below.
    const bool previousCredit = s.previousBalance >= FourDecimalAmount();
    lines << summaryLine(previousCredit ? "Credito precedente:" : "Debito precedente :",
                         FormatFourDecimalAmount(absolute(s.previousBalance), AmountPattern))
          << summaryLine("Iva acquisti:      ", FormatFourDecimalAmount(s.purchaseVat, AmountPattern));
    if (r.proRataPercent) {
        // The 13 characters up to the percent sign and the 21 of the amount end at column 34, like
        // the summary lines around it.
        lines << QStringLiteral("Pro-rata ") + FormatNumber(*r.proRataPercent, QStringLiteral("##0")).rightJustified(3) + u'%'
                     + amount(s.creditablePurchaseVat, 21);
    }
    lines << summaryLine("Iva vendite:       ", FormatFourDecimalAmount(s.salesVat, AmountPattern));
    // One register's settlement has no takings.
    if (!oneRegister(r))
        lines << summaryLine("Iva corrispettivi: ", FormatFourDecimalAmount(s.takingsVat, AmountPattern));
    lines << sectionRule(r);
    const bool credit = s.periodBalance >= FourDecimalAmount();
    lines << summaryLine(credit ? "Iva a credito:     " : "Iva a debito:      ",
                         FormatFourDecimalAmount(absolute(s.periodBalance), AmountPattern));
    // The balance above is printed without interest; the total with interest follows only when
    // interest is due.
    if (s.interestDue) {
        lines << summaryLine("Interessi:         ", FormatAmount(s.interest.toCents(), AmountPattern)) << sectionRule(r)
              << summaryLine("Totale a debito:   ", FormatAmount(s.debitWithInterest.toCents(), AmountPattern));
    }
    lines << sectionRule(r) << QStringLiteral(" ");
    // Shown only when there is tax to be charged later, in one wording for the year and another
    // for a shorter period. Both variants end their amounts at columns 35 and 49, under "Imp." and
    // "Imposta".
    if (!f.deferredLaterTax.isZero() && wholeYear(r)) {
        lines << QStringLiteral("Operazioni effettuate ") << QStringLiteral("nell'anno corrente ma ")
              << QStringLiteral("con imposta esigibile    ") + QStringLiteral("      Imp.") + QStringLiteral("       Imposta")
              << QStringLiteral("in anni successivi    ") + amount(f.deferredLaterTaxable, 13) + amount(f.deferredLaterTax, 14)
              << sectionRule(r) << QStringLiteral(" ");
    } else if (!f.deferredLaterTax.isZero()) {
        lines << QStringLiteral("Operazioni effettuate nel") << QStringLiteral("periodo corrente ma con")
              << QStringLiteral("imposta esigibile nei    ") + QStringLiteral("      Imp.") + QStringLiteral("       Imposta")
              << QStringLiteral("periodi successivi    ") + amount(f.deferredLaterTaxable, 13) + amount(f.deferredLaterTax, 14)
              << sectionRule(r) << QStringLiteral(" ");
    }
    // The year's summary ends without notes.
    if (!wholeYear(r))
        lines << r.note1 << r.note2;
    return lines;
}

QStringList SettlementDocumentLines(const SettlementRequest& request, const SettlementFigures& figures,
                                    const SettlementSummary& summary)
{
    QStringList lines = SettlementHeadingLines(request) + PurchaseSectionLines(request, figures) + SalesSectionLines(request, figures);
    // A single register's settlement leaves the takings out here, and SummaryLines drops their
    // line by the same test; the two conditions have to stay alike.
    if (!oneRegister(request))
        lines += TakingsSectionLines(request, figures);
    return lines + SummaryLines(request, figures, summary);
}
