/*
 * Holds the rows that new global archives start with and writes them through a handle the caller
 * has opened. Each writer turns a table into records, builds their keys and stops at the first
 * failed write, returning its status. The scheme template has a second path, which finds rows
 * stored with the old signs and replaces them. Both paths share schemeRowKey and schemeRecord, so
 * what is compared is built exactly as what was written.
 */
#include "core/archives/InstalledContents.h"

#include "core/records/CompanyTableRecords.h"
#include "core/records/TableRecords.h"

namespace {

// `nonDeductible` is a percentage: code "10" has the same 22% rate as "01", but 100 of it cannot
// be deducted.
struct VatCode {
    const char* code;
    double rate;
    std::int16_t nonDeductible;
    const char* description;
};

// The codes must match the two-digit keys made in WriteInstalledVatCodes; a code outside "01" to
// "24" would never be written.
const VatCode vatCodes[] = {
    {"01", 22, 0, "Aliquota ordinaria 22%"},
    {"02", 10, 0, "Aliquota ridotta 10%"},
    {"03", 5, 0, "Aliquota ridotta 5%"},
    {"04", 4, 0, "Aliquota minima 4%"},
    {"05", 0, 0, "Esente art. 10 D.P.R. 633/72"},
    {"06", 0, 0, "Non imponibile art. 8 D.P.R. 633/72"},
    {"07", 0, 0, "Non imponibile art. 41 D.L. 331/93"},
    {"08", 0, 0, "Escluso art. 15 D.P.R. 633/72"},
    {"09", 0, 0, "Fuori campo IVA art. 2 D.P.R. 633/72"},
    {"10", 22, 100, "Aliquota 22% indetraibile"},
    {"11", 10, 100, "Aliquota 10% indetraibile"},
    {"12", 4, 100, "Aliquota 4% indetraibile"},
};

// `firstInstalment` tells 60 days (1 instalment, first 2) from 30/60 days (2 instalments, first
// 1). The end-of-month terms ("f.m.") carry 30 as `dueDay`, the others 0.
struct PaymentTerm {
    const char* description;
    const char* kind;
    std::int16_t instalments, firstInstalment, dueDay;
};

// The position in this table becomes the key, so a term put in the middle would shift the keys of
// those after it.
const PaymentTerm paymentTerms[] = {
    {"Rimessa diretta a vista", "rd", 0, 0, 0},
    {"Rimessa diretta 30 gg d.f.", "rd", 1, 1, 0},
    {"Rimessa diretta 30 gg f.m.", "rd", 1, 1, 30},
    {"Rimessa diretta 60 gg f.m.", "rd", 1, 2, 30},
    {"Rimessa diretta 30/60 gg f.m.", "rd", 2, 1, 30},
    {"Ri.Ba. 30 gg f.m.", "rb", 1, 1, 30},
    {"Ri.Ba. 60 gg f.m.", "rb", 1, 2, 30},
    {"Ri.Ba. 30/60 gg f.m.", "rb", 2, 1, 30},
    {"Ri.Ba. 30/60/90 gg f.m.", "rb", 3, 1, 30},
    {"Bonifico bancario", "", 0, 0, 0},
};

// Colours as the system's colour values: red + 256 * green + 65536 * blue.
constexpr std::int32_t colour(int red, int green, int blue)
{
    // For example, colour(0, 64, 128) is 0 + 16384 + 8388608 = 8404992. With parts from 0 to 255
    // the sum stays within 32 bits.
    return red + 256 * green + 65536 * blue;
}

// Needs at least eight entries: the cards use all of them, the notebook tabs the first five.
const std::int32_t tabColours[] = {colour(255, 255, 192), colour(192, 255, 192), colour(192, 224, 255),
                                   colour(255, 224, 192), colour(224, 192, 255), colour(255, 192, 192),
                                   colour(192, 255, 255), colour(224, 224, 224)};
constexpr std::int16_t BlackCaption = 2;

// Formulas refer to rows by their `row` number: "B2-B3" in row 4 takes row 3 from row 2.
// Renumbering a row means changing the formulas that name it.
struct SchemeRow {
    int row;
    const char* description;
    const char* formula;
    const char* item;
};

// An item adds the size of its account's period amount ("+") or subtracts it ("-"), whichever side
// the amount lies on: each mastro is taken with "+", and the difference rows subtract.
const SchemeRow schemeRows[] = {
    {1, "STATO PATRIMONIALE", "", ""},
    {2, "Crediti", "", "+00001"},
    {3, "Debiti", "", "+00002"},
    {4, "Differenza tra crediti e debiti", "B2-B3", ""},
    {6, "CONTO ECONOMICO", "", ""},
    {7, "Ricavi", "", "+00003"},
    {8, "Costi", "", "+00004"},
    {9, "Risultato d'esercizio", "B7-B8", ""},
};

// The rows of that scheme as earlier versions installed them.
const SchemeRow rowsInstalledWithWrongSigns[] = {
    {3, "Debiti", "", "-00002"},
    {7, "Ricavi", "", "-00003"},
};

// Part of each row's key, so with another name the mending would no longer find the rows already
// installed.
const QString SchemeName = QStringLiteral("Bilancio sintetico");

QString schemeRowKey(int row)
{
    // Row 4 gives "004Bilancio sintetico"; the zeros keep the rows in number order when keys are
    // compared as text.
    return QStringLiteral("%1").arg(row, 3, 10, QChar(u'0')) + SchemeName;
}

CustomBalanceSchemeRecord schemeRecord(const SchemeRow& row)
{
    CustomBalanceSchemeRecord record;
    record.Description = QString::fromUtf8(row.description);
    record.Formula = QString::fromLatin1(row.formula);
    record.Items[1] = QString::fromLatin1(row.item);
    return record;
}

// Compares the fields that schemeRecord fills, with the whole of Items, so an item added at
// another position also makes the rows differ.
bool sameRow(const CustomBalanceSchemeRecord& a, const CustomBalanceSchemeRecord& b)
{
    return a.Description == b.Description && a.Formula == b.Formula && a.Items == b.Items;
}

} // namespace

std::int16_t WriteInstalledVatCodes(ArchiveHandle handle)
{
    // Writes 25 records: "0" and "01" to "24". The twelve codes of the table fill "01" to "12";
    // the other thirteen slots get a blank record, so their keys exist too.
    for (int slot = 0; slot < 25; ++slot) {
        const QString key = slot == 0 ? QStringLiteral("0") : QStringLiteral("%1").arg(slot, 2, 10, QChar(u'0'));
        VatCodeRecord record;
        for (const VatCode& code : vatCodes) {
            if (key == QLatin1String(code.code)) {
                record.Code = key;
                record.Rate = code.rate;
                record.NonDeductiblePercent = code.nonDeductible;
                record.Description = QString::fromUtf8(code.description);
            }
        }
        if (const std::int16_t status = VmxPut(handle, key, record, WriteMode::Write))
            return status;
    }
    return ArchiveStatus::Ok;
}

std::int16_t WriteInstalledPaymentTerms(ArchiveHandle handle)
{
    int number = 0;
    for (const PaymentTerm& term : paymentTerms) {
        PaymentTermsRecord record;
        record.Description = QString::fromUtf8(term.description);
        record.Kind = QString::fromLatin1(term.kind);
        record.Instalments = term.instalments;
        record.FirstInstalment = term.firstInstalment;
        record.DueDay = term.dueDay;
        // Counted up before use: the first term gets "0001" and the tenth "0010".
        const QString key = QStringLiteral("%1").arg(++number, 4, 10, QChar(u'0'));
        if (const std::int16_t status = VmxPut(handle, key, record, WriteMode::Write))
            return status;
    }
    return ArchiveStatus::Ok;
}

std::int16_t WriteInstalledNotesSettings(ArchiveHandle handle)
{
    NotesParameterRecord record;
    // The record's captions and colours are filled from index 1, while tabColours starts at 0,
    // hence the `- 1`.
    for (int tab = 1; tab <= 5; ++tab) {
        record.NotebookTabCaption[std::size_t(tab)] = QStringLiteral("Sezione %1").arg(tab);
        record.NotebookTabColor[std::size_t(tab)] = tabColours[tab - 1];
        record.NotebookCaptionColor[std::size_t(tab)] = BlackCaption;
    }
    for (int card = 1; card <= 8; ++card) {
        record.CardTabCaption[std::size_t(card)] = QStringLiteral("Scheda %1").arg(card);
        record.CardTabColor[std::size_t(card)] = tabColours[card - 1];
        record.CardCaptionColor[std::size_t(card)] = BlackCaption;
    }
    record.NotebookCoverColor = colour(0, 64, 128);
    return VmxPut(handle, QStringLiteral("1"), record, WriteMode::Write);
}

// Only the rows that hold something are written: a missing row reads as an empty one.
std::int16_t WriteInstalledSchemeTemplate(ArchiveHandle handle)
{
    for (const SchemeRow& row : schemeRows) {
        if (const std::int16_t status = VmxPut(handle, schemeRowKey(row.row), schemeRecord(row), WriteMode::Write))
            return status;
    }
    return ArchiveStatus::Ok;
}

// Replaces a row only while it still equals the old installed one in full. Row 3 stored with
// "-00002" becomes "+00002"; had the user changed its description, formula or items, it would stay
// as it is. A mended row no longer matches, so further runs do nothing.
void MendInstalledSchemeTemplate(ArchiveHandle handle)
{
    for (const SchemeRow& wrong : rowsInstalledWithWrongSigns) {
        CustomBalanceSchemeRecord stored;
        QString indexKey, primaryKey;
        const QString key = schemeRowKey(wrong.row);
        // A row that cannot be read, or was deleted, is passed over and not put back.
        if (VmxGet(handle, 0, ReadMode::Equal, key, indexKey, primaryKey, stored) != ArchiveStatus::Ok
            || !sameRow(stored, schemeRecord(wrong)))
            continue;
        // The right version is found by row number, so each row listed as wrong needs its
        // counterpart in schemeRows.
        for (const SchemeRow& row : schemeRows) {
            if (row.row == wrong.row)
                VmxPut(handle, key, schemeRecord(row), WriteMode::Replace);
        }
    }
}
