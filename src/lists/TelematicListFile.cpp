/*
 * Turns the declarant data and the two lists into fixed-width records, refuses data that would not
 * fit them, and replaces the file on disk. WriteTelematicListFile runs TelematicListFault first,
 * then the date checks, and builds the bytes last. TelematicListBytes depends on that order: its
 * field helpers cut whatever is too wide, and its sums have no overflow check of their own.
 * Checking and building go through the same helpers for composing, capitals and rounding, so both
 * see the same text and figures. A change to how a field is written therefore has to reach both
 * sides.
 */
#include "lists/TelematicListFile.h"

#include "core/RunValues.h"
#include "core/dates/DateValidation.h"
#include "core/files/OwnFiles.h"
#include "core/messages/ShowMessage.h"
#include "core/money/Money.h"
#include "core/richtext/CodePages.h"
#include "core/text/NumericText.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int DataLength = 1797;
constexpr int FieldsLength = 1681;  // the type character and seventy fields of 24
// A sign and fifteen digits fill the 16 positions of an amount field.
constexpr qint64 LargestAmount = 999'999'999'999'999;
// An unfilled date mask is not blank text, so isBlank does not catch it and the date checks
// compare with this as well.
const QString BlankDate = QStringLiteral("__/__/____");

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// The characters a record can hold: the code page's, without the control characters, which would
// break the fixed layout of the records.
bool inCodePage(QChar c)
{
    const char16_t u = c.unicode();
    // The gap from 0x7F to 0x9F keeps out DEL and the second block of control characters. The
    // second half also admits characters above 0xFF that have a byte in the code page, such as the
    // euro sign.
    return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && Windows1252Byte(u) != 0);
}

bool allInCodePage(const QString& text)
{
    return std::all_of(text.begin(), text.end(), inCodePage);
}

// A letter typed or pasted as a base letter and a combining accent is written as the one letter.
QString composed(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

// Works on its own copy, so the caller's data keeps the text as typed. A new text member that goes
// into the file must be added to this list.
DeclarantData composed(DeclarantData d)
{
    for (QString* text : {&d.TaxCode, &d.VatNumber, &d.Surname, &d.FirstName, &d.BirthDate, &d.BirthTown, &d.BirthProvince,
                          &d.Sex, &d.CompanyName, &d.SeatTown, &d.SeatProvince, &d.ObligedTaxCode, &d.IntermediaryTaxCode,
                          &d.CafNumber, &d.CommitmentDate, &d.ReferenceYear})
        *text = composed(*text);
    return d;
}

// A list cell as the file takes it.
QString cellText(const AnnualListRow& row, int i)
{
    // A row with fewer cells than expected gives empty text for the missing ones instead of
    // reading past the end.
    return i < row.cells.size() ? composed(row.cells[i]) : QString();
}

// Upper case a character at a time, so that no letter grows into two ("ß") and moves a field; a
// letter whose capital the code page lacks ("µ") stays as typed.
QString upper(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (const QChar capital = c.toUpper(); inCodePage(capital))
            c = capital;
    }
    return out;
}

QString leftAligned(const QString& text, int width)
{
    // Cutting matters as much as padding: leftJustified alone returns longer text whole, which
    // would shift every later field. A surname of 30 letters in a field of 26 loses its last four.
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

// Used for figures, where a cut would drop the last digits and change the value. Callers must pass
// numbers that fit; listFault ensures it for the amounts.
QString rightAligned(const QString& text, int width)
{
    return text.left(width).rightJustified(width, QLatin1Char(' '));
}

// "dd/mm/yyyy" as eight digits.
QString dateDigits(const QString& date)
{
    // Takes the parts by position, so "31/12/1980" becomes "31121980". A shorter text is padded to
    // keep the eight positions.
    return leftAligned(date.mid(0, 2) + date.mid(3, 2) + date.mid(6, 4), 8);
}

QString record(QString data)
{
    // Callers need not fill the record themselves: a full record of coded fields, 1681 characters,
    // gets 116 spaces here before the closing "A".
    return leftAligned(data, DataLength) + QStringLiteral("A\r\n");
}

// A declarant field as the header writes it, with its caption for a refusal.
struct HeaderText {
    QString caption;
    QString text;
};

// Follows the branches of header(), so a leftover company name does not block a natural person and
// an intermediary's code counts only when it is written. Capitals are applied here as there,
// because the check must see the characters that reach the file.
std::vector<HeaderText> headerTexts(const DeclarantData& d)
{
    std::vector<HeaderText> texts = {{QStringLiteral("Codice fiscale"), upper(d.TaxCode.trimmed())},
                                     {QStringLiteral("Partita IVA"), d.VatNumber}};
    if (d.IsNaturalPerson) {
        texts.push_back({QStringLiteral("Cognome"), upper(d.Surname)});
        texts.push_back({QStringLiteral("Nome"), upper(d.FirstName)});
        texts.push_back({QStringLiteral("Comune di nascita"), upper(d.BirthTown)});
        texts.push_back({QStringLiteral("Provincia di nascita"), upper(d.BirthProvince)});
    } else {
        texts.push_back({QStringLiteral("Denominazione"), upper(d.CompanyName)});
        texts.push_back({QStringLiteral("Comune della sede legale"), upper(d.SeatTown)});
        texts.push_back({QStringLiteral("Provincia della sede legale"), upper(d.SeatProvince)});
    }
    texts.push_back({QStringLiteral("Codice fiscale del soggetto obbligato (se diverso dal contribuente)"), d.ObligedTaxCode.trimmed()});
    if (!isBlank(d.IntermediaryTaxCode))
        texts.push_back({QStringLiteral("Codice fiscale dell'intermediario che presenta la dichiarazione"),
                         upper(d.IntermediaryTaxCode.trimmed())});
    return texts;
}

// Builds both the first and the last record, which differ only in `kind`. Positions are fixed by
// the running sum of the widths, so changing one width moves everything after it.
QString header(const DeclarantData& d, const char* kind)
{
    QString r = QString::fromLatin1(kind);
    r += leftAligned(upper(d.TaxCode.trimmed()), 16);
    r += leftAligned(d.VatNumber, 11);
    if (d.IsNaturalPerson) {
        r += leftAligned(upper(d.Surname), 26);
        r += leftAligned(upper(d.FirstName), 25);
        r += leftAligned(d.Sex, 1);
        r += dateDigits(d.BirthDate);
        r += leftAligned(upper(d.BirthTown), 40);
        r += leftAligned(upper(d.BirthProvince), 2);
        // Both branches must add 214 characters: here 102 of personal data and 112 spaces, in the
        // other 102 spaces and 112 of company data. The obliged subject's tax code thus starts at
        // the same position in either case.
        r += QString(70 + 40 + 2, QLatin1Char(' '));
    } else {
        r += QString(102, QLatin1Char(' '));
        r += leftAligned(upper(d.CompanyName), 70);
        r += leftAligned(upper(d.SeatTown), 40);
        r += leftAligned(upper(d.SeatProvince), 2);
    }
    r += leftAligned(d.ObligedTaxCode.trimmed(), 16);
    r += leftAligned(d.ReferenceYear, 4);
    r += QString(8, QLatin1Char(' '));
    // Without an intermediary these 30 positions are left to the padding in record().
    if (!isBlank(d.IntermediaryTaxCode)) {
        r += leftAligned(upper(d.IntermediaryTaxCode.trimmed()), 16);
        // Padded with zeros to five digits, so "123" is written "00123"; left(5) holds the field
        // to its width.
        r += QStringLiteral("%1").arg(qint64(LeadingNumberValue(d.CafNumber)), 5, 10, QLatin1Char('0')).left(5);
        // The stored choice counts from 0 and the file from 1: 0 gives "1" and 1 gives "2". A
        // negative value, no choice, is refused by TelematicListFault beforehand.
        r += d.CommitmentType == 1 ? QLatin1Char('2') : QLatin1Char('1');
        r += dateDigits(d.CommitmentDate);
    }
    return record(r);
}

// Each cell is rounded by itself before any summing, so rows written as 10 and 11 total 21
// whatever their cents were.
qint64 wholeEuros(const QString& cell)
{
    return ListAmountInWholeEuros(Money::fromDouble(LeadingNumberValue(cell)));
}

// Writes the coded fields of a list, seventy a record, and adds the amounts written to `totals`.
QString listRecords(AnnualListKind kind, const AnnualList& rows, std::array<qint64, 6>& totals)
{
    const bool customers = kind == AnnualListKind::Customers;
    const QString type = customers ? QStringLiteral("1") : QStringLiteral("2");
    const QString prefix = customers ? QStringLiteral("CL") : QStringLiteral("FR");
    static const std::array<const char*, 5> customerAmounts = {"004001", "004002", "005001", "006001", "007001"};
    static const std::array<const char*, 6> supplierAmounts = {"004001", "004002", "005001", "006001", "007001", "008001"};

    QString out;
    QString buffer = type;
    // Every field is 24 characters: prefix 2, code 6, value 16. The test for a full record is an
    // equality, so a value of any other width would step over 1681 and the record would never be
    // closed. Fields run on across records: with eight fields a row, the ninth row puts six in the
    // first record and two in the next.
    auto append = [&](const char* code, const QString& value) {
        buffer += prefix + QString::fromLatin1(code) + value;
        if (buffer.size() == FieldsLength) {
            out += record(buffer);
            buffer = type;
        }
    };
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const AnnualListRow& row = rows[n];
        // The numbering starts again at 1 in each list and ties together the fields that follow,
        // since a row may be split between two records.
        append("001001", rightAligned(QString::number(n + 1), 16));
        if (const QString taxCode = cellText(row, 2); !isBlank(taxCode))
            append("002001", leftAligned(taxCode, 16));
        append("003001", leftAligned(cellText(row, 1), 16));
        // This count indexes the code tables above and `totals`, so it may not exceed five for
        // customers or six for suppliers.
        const int amounts = AmountCellCount(kind);
        for (int i = 0; i < amounts; ++i) {
            const qint64 value = wholeEuros(cellText(row, FirstAmountCell + i));
            // A zero amount gets no field; leaving it out does not alter the total.
            if (value == 0)
                continue;
            totals[std::size_t(i)] += value;
            append(customers ? customerAmounts[std::size_t(i)] : supplierAmounts[std::size_t(i)], rightAligned(AmountCellText(value), 16));
        }
    }
    // A buffer holding just the type character means an empty list or a last record filled
    // exactly, and neither may produce a record without fields.
    if (buffer != type)
        out += record(buffer);
    return out;
}

QString total(qint64 value)
{
    // Twenty positions hold any qint64, whose longest form is a sign and 19 digits. A zero total
    // is left as spaces.
    return value == 0 ? QString(20, QLatin1Char(' ')) : rightAligned(QString::number(value), 20);
}

QString count(std::size_t n)
{
    return QStringLiteral("%1").arg(qulonglong(n), 8, 10, QLatin1Char('0')).left(8);
}

// Compares with plain ASCII ranges, so accented letters are refused along with dots, slashes and
// spaces. Empty text passes; the caller has already refused a blank code.
bool lettersAndDigits(const QString& text)
{
    for (QChar c : text)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}

bool fourDigits(const QString& text)
{
    // The text is not trimmed, so "2007 " is refused.
    return text.size() == 4 && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The first thing of a list the file cannot hold as it is: a character outside the code page in
// a VAT number or tax code written, an amount wider than its field, or a total beyond the range
// of the figures.
QString listFault(AnnualListKind kind, const AnnualList& rows)
{
    const QString list = kind == AnnualListKind::Customers ? QStringLiteral("dell'elenco clienti") : QStringLiteral("dell'elenco fornitori");
    // Repeats the sums of listRecords with the same rounding, only to find an overflow before
    // anything is written.
    std::array<qint64, 6> totals{};
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const AnnualListRow& row = rows[n];
        const QString where = QStringLiteral("della riga %1 ").arg(n + 1) + list;
        if (!allInCodePage(cellText(row, 1)))
            return QStringLiteral("Carattere non ammesso nel campo P.IVA ") + where;
        // A blank tax code is not written, so its characters are not examined.
        if (const QString taxCode = cellText(row, 2); !isBlank(taxCode) && !allInCodePage(taxCode))
            return QStringLiteral("Carattere non ammesso nel campo C.F. ") + where;
        for (int i = 0; i < AmountCellCount(kind); ++i) {
            const qint64 value = wholeEuros(cellText(row, FirstAmountCell + i));
            if (value > LargestAmount || value < -LargestAmount)
                return QStringLiteral("Importo troppo grande nella riga %1 ").arg(n + 1) + list
                       + QStringLiteral(": il massimo è 999.999.999.999.999");
            // The running sum is tested row by row. At the largest amount allowed, it takes 9224
            // rows to pass the range of qint64.
            if (__builtin_add_overflow(totals[std::size_t(i)], value, &totals[std::size_t(i)]))
                return QStringLiteral("Totale degli importi troppo grande ") + list;
        }
    }
    return {};
}

} // namespace

QString TelematicListFilePath(const QString& taxCode, const QString& year)
{
    // The code keeps the case typed, although the header writes it in capitals. A second run for
    // the same code and year replaces the earlier file.
    return DataPath + QStringLiteral("ElencoClientiFornitori/") + taxCode.trimmed() + QLatin1Char('-') + year + QStringLiteral(".ecf");
}

QString TelematicListFault(const DeclarantData& declarant, const AnnualList& customers, const AnnualList& suppliers)
{
    // Composed first, so that a letter with a separate accent is judged as the single letter that
    // will be written.
    const DeclarantData d = composed(declarant);
    if (customers.empty() && suppliers.empty())
        return QStringLiteral("Non ci sono clienti/fornitori da inserire nell'elenco");
    if (isBlank(d.TaxCode))
        return QStringLiteral("Non è stato inserito il codice fiscale");
    if (isBlank(d.VatNumber))
        return QStringLiteral("Non è stata inserita la partita iva");
    if (!d.IsNaturalPerson) {
        if (isBlank(d.CompanyName))
            return QStringLiteral("Non è stata inserita la denominazione");
        if (isBlank(d.SeatTown))
            return QStringLiteral("Non è stato inserito il comune della sede legale");
        if (isBlank(d.SeatProvince))
            return QStringLiteral("Non è stata inserita la provincia della sede legale");
    } else {
        if (isBlank(d.Surname))
            return QStringLiteral("Non è stato inserito il cognome");
        if (isBlank(d.FirstName))
            return QStringLiteral("Non è stato inserito il nome");
        if (d.BirthDate.trimmed() == BlankDate)
            return QStringLiteral("Non è stata inserita la data di nascita");
        if (isBlank(d.BirthTown))
            return QStringLiteral("Non è stato inserito il comune di nascita");
        if (isBlank(d.BirthProvince))
            return QStringLiteral("Non è stato inserita la provincia di nascita");
    }
    if (!isBlank(d.IntermediaryTaxCode)) {
        if (isBlank(d.CommitmentDate) || d.CommitmentDate == BlankDate)
            return QStringLiteral("Non è stata inserita la data dell'impegno");
        if (d.CommitmentType < 0)
            return QStringLiteral("Non è stato selezionato il tipo di impegno a trasmettere la dichiarazione");
    }
    // The tax code and the year name the file: nothing in them may lead it elsewhere.
    if (!lettersAndDigits(d.TaxCode.trimmed()))
        return QStringLiteral("Il codice fiscale può contenere solo lettere e cifre");
    if (!fourDigits(d.ReferenceYear))
        return QStringLiteral("L'anno di riferimento deve essere di quattro cifre");
    // Runs after the checks for missing data, so an empty required field is reported as missing.
    for (const HeaderText& field : headerTexts(d))
        if (!allInCodePage(field.text))
            return QStringLiteral("Carattere non ammesso nel campo ") + field.caption;
    if (QString fault = listFault(AnnualListKind::Customers, customers); !fault.isEmpty())
        return fault;
    return listFault(AnnualListKind::Suppliers, suppliers);
}

QByteArray TelematicListBytes(const DeclarantData& typed, const AnnualList& customers, const AnnualList& suppliers)
{
    const DeclarantData declarant = composed(typed);
    std::array<qint64, 6> customerTotals{}, supplierTotals{};
    // The lists must be laid out before record 3, because listRecords fills the totals as it goes.
    QString text = header(declarant, "0ECF0038");
    text += listRecords(AnnualListKind::Customers, customers, customerTotals);
    text += listRecords(AnnualListKind::Suppliers, suppliers, supplierTotals);

    QString totals = QStringLiteral("3") + count(customers.size()) + count(suppliers.size());
    for (int i = 0; i < 5; ++i)
        totals += total(customerTotals[std::size_t(i)]);
    // Keeps the suppliers' totals at position 218, after the type, two counts of 8, five customer
    // totals of 20 and these spaces.
    totals += QString(100, QLatin1Char(' '));
    for (qint64 value : supplierTotals)
        totals += total(value);
    text += record(totals);
    text += header(declarant, "9ECF0038");
    return ToWindows1252(text);
}

bool WriteTelematicListFile(const DeclarantData& declarant, const AnnualList& customers, const AnnualList& suppliers)
{
    if (const QString fault = TelematicListFault(declarant, customers, suppliers); !fault.isEmpty()) {
        ShowMessage(fault, MessageStyle::Exclamation, QString());
        return false;
    }
    // Work reopened from the saved lists never passed the date fields' checks.
    QString birthDate = declarant.BirthDate;
    // The birth date is checked only for a natural person and the commitment date only with an
    // intermediary, since otherwise they are not written.
    if (declarant.IsNaturalPerson && !ValidateDate(birthDate))
        return false;
    QString commitmentDate = declarant.CommitmentDate;
    if (!isBlank(declarant.IntermediaryTaxCode) && !ValidateDate(commitmentDate))
        return false;

    const QString path = TelematicListFilePath(declarant.TaxCode, declarant.ReferenceYear);
    // The folder comes first, as the temporary file is made inside it; if that fails, no write is
    // tried.
    if (!own_files::makeFolder(DataPath + QStringLiteral("ElencoClientiFornitori"))
        || !own_files::replaceWhole(path, TelematicListBytes(declarant, customers, suppliers))) {
        Beep();
        ShowMessage(QStringLiteral("Impossibile salvare il file: ") + QDir::toNativeSeparators(path), MessageStyle::Exclamation,
                    QStringLiteral("Errore"));
        return false;
    }
    ShowMessage(TelematicListWrittenMessage, MessageStyle::Information, QString());
    return true;
}
