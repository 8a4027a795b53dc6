/*
 * Fills a sheet with one row per payee from whom tax was withheld in the working year, followed by
 * a row of grand totals. The rows are gathered first, with the archive open, and the sheet is
 * touched once all reads have succeeded. For each payee the amounts are summed from the
 * registrations, and the account is then read for the personal data.
 */
#include "withholding/WithholdingSummary.h"

#include "accounts/ChartScan.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/money/Money.h"
#include "core/sheet/SheetModel.h"
#include "withholding/WithholdingRecords.h"

#include <array>
#include <optional>

namespace {

constexpr int ScanPosition = 8543;

// Paid, not subject, subject and withheld, in the order of columns 9 to 12.
using Totals = std::array<FourDecimalAmount, 4>;

// None when a read failed (reported).
std::optional<Totals> yearTotals(const QString& code)
{
    // The members holding the four amounts summed below; ScanPayeeYear adds those for supplier and
    // date itself. An amount added to the sums needs its member here too.
    static constexpr int Amounts[] = {4, 5, 7, 8};
    Totals totals;
    if (!ScanPayeeYear(ScanPosition, code, CurrentYear, [&](const WithholdingTaxRecord& r) {
            totals[0] += FourDecimalAmount::fromDouble(r.AmountPaid);
            totals[1] += FourDecimalAmount::fromDouble(r.NotSubjectAmount);
            totals[2] += FourDecimalAmount::fromDouble(r.SubjectAmount);
            totals[3] += FourDecimalAmount::fromDouble(r.WithholdingTax);
        }, Amounts))
        return std::nullopt;
    return totals;
}

// The payee's account with the members the row shows; none when the code is no supplier's or
// agent's (any more).
std::optional<AccountRecord> payeeAccount(const QString& code)
{
    static constexpr int Shown[] = {1, 2, 3, 7, 20, 22, 53, 54, 55};
    std::optional<AccountRecord> found;
    // Starts at the code and stops after one entry. If the code is gone, the scan may offer the
    // next account instead, which the key comparison turns away.
    ScanChart(0, code, [&](const QString& key, const AccountRecord& account) {
        if (key == code && (account.Level == QLatin1String("f") || account.Level == QLatin1String("ag")))
            found = account;
        return false;
    }, Shown);
    return found;
}

struct PayeeRow {
    AccountRecord account;
    Totals totals;
};

// The rows of the payees with withholdings in the year; none when the archive did not open or a
// read failed, so that no part of the summary passes for the whole.
std::optional<std::vector<PayeeRow>> payeeRows(const std::vector<WithholdingPayee>& payees)
{
    std::vector<PayeeRow> rows;
    OpenWithholdingTaxArchive();
    bool whole = LastArchiveStatus == ArchiveStatus::Ok;
    for (auto payee = payees.begin(); whole && payee != payees.end(); ++payee) {
        // The withheld total, the last of the four, decides: a payee with fees but nothing
        // withheld gets no row, and so doesn't enter the grand totals either.
        const std::optional<Totals> totals = yearTotals(payee->code);
        if (!totals) {
            whole = false;
        } else if (!(*totals)[3].isZero()) {
            // A code of another type never gets a row, whatever registrations name it.
            if (const std::optional<AccountRecord> found = payeeAccount(payee->code))
                rows.push_back({*found, *totals});
        }
    }
    CloseWithholdingTaxArchive();
    if (!whole)
        return std::nullopt;
    return rows;
}

double euros(FourDecimalAmount amount)
{
    // The units are ten-thousandths: 1234500 becomes 123.45. Sums are made in units and converted
    // just for the cell.
    return double(amount.units()) / 10000.0;
}

void writeTotals(sheet::SheetModel& sheet, int row, const Totals& totals)
{
    for (int i = 0; i < 4; ++i)
        sheet.setCellNumber(row, 9 + i, euros(totals[std::size_t(i)]));
}

} // namespace

int FillWithholdingSummary(const std::vector<WithholdingPayee>& payees, sheet::SheetModel& sheet)
{
    const std::optional<std::vector<PayeeRow>> rows = payeeRows(payees);
    // Returns before the first cell is written, so a failed read leaves the sheet as it was.
    if (!rows)
        return -1;
    static const char* const Headings[] = {"Codice fiscale", "Cognome Nome",        "Data nascita",      "Comune nascita",
                                           "Prov.",          "Comune domicilio",    "Prov.",             "Indirizzo domicilio",
                                           "Lordo corrisposto", "Somme non soggette", "Imponibile",     "Ritenute operate"};
    for (int col = 0; col < 12; ++col)
        sheet.setCellText(1, col + 1, QString::fromUtf8(Headings[col]));
    sheet.selectRange(1, 1, 1, 13);
    sheet.setSelectionFontStyle(QStringLiteral("ARIAL"), 10, true, false, false, false, 0, false, false);

    // Headings stand in row 1 and row 2 stays empty, as the row is advanced before each payee. Two
    // payees fill rows 3 and 4, the totals go to row 5 and 5 is returned; with no payees, the
    // totals stand in row 3.
    int row = 2;
    Totals grand;
    for (const PayeeRow& payee : *rows) {
        const AccountRecord& account = payee.account;
        ++row;
        const QString birthDate = account.BirthDate == QLatin1String("__/__/____") ? QString() : account.BirthDate;
        // Must keep the order of the first eight headings; the four totals follow from column 9.
        const QString texts[] = {account.TaxCode, account.Name, birthDate, account.BirthTown, account.BirthProvince,
                                 account.Town, account.Province, account.Address};
        for (int col = 0; col < 8; ++col)
            sheet.setCellText(row, col + 1, texts[col]);
        writeTotals(sheet, row, payee.totals);
        for (std::size_t i = 0; i < 4; ++i)
            grand[i] += payee.totals[i];
    }

    ++row;
    writeTotals(sheet, row, grand);
    sheet.selectRange(row, 9, row, 12);
    sheet.setSelectionBorder(-1, -1, -1, 2, -1, 0, -1, 4, 4, 4, 4);
    // The format is set last, when the final row is known, and the range reaches one row and one
    // column past the filled cells.
    sheet.selectRange(1, 1, row + 1, 13);
    sheet.setSelectionNumberFormat(QStringLiteral("#.##0,00"));
    return row;
}
