/*
 * Builds the text of a payee's yearly certification, writes it into the report print control and
 * sends it to preview or printer. The content is first laid out as plain lines, each with a bold
 * flag, and then copied into the control, so the layout depends on no printer. The single-payee
 * and all-payees paths meet in printCertification, which is handed registrations already read in
 * full. Both need the withholding-tax archive open while they read, and take the working year from
 * CurrentYear and account and company data from the shared archive read buffers.
 */
#include "withholding/WithholdingCertification.h"

#include "accounts/AccountLookup.h"
#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/messages/ShowMessage.h"
#include "core/money/NumberFormat.h"
#include "core/print/PrintControl.h"
#include "core/print/ReportPreview.h"
#include "core/print/ReportSequence.h"
#include "core/text/ColumnText.h"

namespace {

const QString AmountPattern = QStringLiteral("###,##0.00");

// A figure right-aligned in its field; a longer one stands whole and moves the rest of the line.
QString field(FourDecimalAmount amount, int width, const QString& pattern = AmountPattern)
{
    return RightAlignedWhole(FormatFourDecimalAmount(amount, pattern), width);
}

// Cuts as well as pads: a causale of 35 characters in a field of 30 loses its last five, so the
// figures after it keep their columns.
QString textField(const QString& text, int width)
{
    return text.leftJustified(width, u' ', true);
}

struct LineTotals {
    FourDecimalAmount subject, withholding, notSubject, paid;
};

// Formats one registration and adds it to the running totals in the same pass, so calling it twice
// for a registration would count it twice. The widths add up to 98: 10+1+30+1 for date and
// causale, 12+2+5+11 up to the withholding, then 1+12 and 1+12.
QString detailLine(const WithholdingTaxRecord& r, LineTotals& totals)
{
    const FourDecimalAmount subject = FourDecimalAmount::fromDouble(r.SubjectAmount);
    const FourDecimalAmount rate = FourDecimalAmount::fromDouble(r.RatePercent);
    const FourDecimalAmount withholding = FourDecimalAmount::fromDouble(r.WithholdingTax);
    const FourDecimalAmount notSubject = FourDecimalAmount::fromDouble(r.NotSubjectAmount);
    const FourDecimalAmount paid = FourDecimalAmount::fromDouble(r.AmountPaid);
    // The sums are kept to four decimals while the columns show two, so a printed total need not
    // equal the sum of the printed lines to the last cent.
    totals.subject += subject;
    totals.withholding += withholding;
    totals.notSubject += notSubject;
    totals.paid += paid;
    return textField(DmyDigitsToDate(YmdToDmyDigits(r.PaymentDate)), 10) + u' ' + textField(r.Reason, 30) + u' '
           + field(subject, 12) + QStringLiteral("  ") + field(rate, 5, QStringLiteral("#0.00")) + field(withholding, 11)
           + u' ' + field(notSubject, 12) + u' ' + field(paid, 12);
}

} // namespace

std::vector<CertificationLine> WithholdingCertificationLines(const std::optional<CompanyRecord>& company,
                                                             const AccountRecord& payee,
                                                             const std::vector<WithholdingRegistration>& registrations,
                                                             const QStringList& notes)
{
    std::vector<CertificationLine> lines;
    // The fixed part is 31 lines, so 40 leaves room for nine notes before the vector has to grow.
    lines.reserve(registrations.size() + 40);
    auto plain = [&lines](const QString& text) { lines.push_back({text, false}); };
    auto empty = [&plain](int count) {
        for (int i = 0; i < count; ++i)
            plain(QString());
    };
    empty(2);
    if (company) {
        for (const QString& text : {company->Name, company->Address, company->Town, company->VatNumber})
            plain(text);
    } else {
        // Stands in for the four company lines, so the title falls on the twelfth line (2+4+5
        // before it) with or without the header.
        empty(4);
    }
    empty(5);
    lines.push_back({QString(20, u' ') + QStringLiteral("CERTIFICAZIONE DEI COMPENSI ASSOGGETTATI A RITENUTA D'ACCONTO"), true});
    empty(3);
    // An account without a birth date holds the bare input mask, which must not be printed as if
    // it were a date.
    const QString birthDate = payee.BirthDate == QLatin1String("__/__/____") ? QString() : payee.BirthDate;
    plain(QStringLiteral("Cognome e nome:          ") + payee.Name);
    plain(QStringLiteral("Luogo e data di nascita: ") + payee.BirthTown + u' ' + birthDate);
    plain(QStringLiteral("Codice fiscale:          ") + payee.TaxCode);
    plain(QStringLiteral("Comune di residenza:     ") + payee.Town + QStringLiteral("  ") + payee.Province);
    plain(QStringLiteral("Indirizzo:               ") + payee.Address);
    empty(3);
    lines.push_back({QStringLiteral("                                             Soggetto          Ritenuta  Non soggetto    Importo"), true});
    lines.push_back({QStringLiteral("Data       Causale                          a ritenuta  Aliq. effettuata  a ritenuta   corrisposto"), true});
    // Filled by detailLine as the rows are made, so the totals line has to be built after the
    // loop.
    LineTotals totals;
    for (const WithholdingRegistration& registration : registrations)
        plain(detailLine(registration.record, totals));
    plain(QString(98, u'-'));
    // Blanks and widths mirror detailLine so that the right edges meet: 6+36 reaches the subject
    // column at 42, and 6+12 after it ends at 72, where the detail line ends its withholding with
    // 2+5+11.
    plain(QStringLiteral("Totali") + QString(36, u' ') + field(totals.subject, 12) + QString(6, u' ') + field(totals.withholding, 12)
          + u' ' + field(totals.notSubject, 12) + u' ' + field(totals.paid, 12));
    empty(4);
    for (const QString& note : notes)
        plain(note);
    return lines;
}

void WriteCertificationDocument(PrintControl& control, const std::vector<CertificationLine>& lines)
{
    StartSettingsDocument(control, true);
    // The font is switched just where the flag changes; this takes for granted that the control
    // starts the document in plain type.
    bool bold = false;
    for (const CertificationLine& line : lines) {
        if (line.bold != bold) {
            bold = line.bold;
            control.setDocumentFontBold(bold);
        }
        control.printTextLine(line.text);
    }
    // Reached when the last line was bold: the control is shared between documents, and the next
    // one would otherwise begin in bold without this function knowing.
    if (bold)
        control.setDocumentFontBold(false);
    control.setDocumentAction(PrintControl::ActionEndDocument);
}

namespace {

// The position under which a failed read of the registrations is reported, the same for one payee
// and for all.
constexpr int ScanPosition = 8542;

// One certification of the registrations collected, as a document of its own; false (nothing
// made) when the payee's account can no longer be read by its code.
bool printCertification(const QString& code, const std::optional<AccountRecord>& payee,
                        const std::vector<WithholdingRegistration>& registrations, const CertificationChoices& choices)
{
    // A copy rather than a reference to the archive's read buffer, which a later look-up would
    // overwrite.
    AccountRecord account;
    if (payee) {
        account = *payee;
    } else {
        if (FindAccountByCode(code) != 0)
            return false;
        account = AccountArchive.Read;
    }
    ShowHourglassPointer();
    // The header takes the company as it stands in the read buffer; it is not read again here.
    const std::optional<CompanyRecord> company = choices.companyHeader ? std::optional<CompanyRecord>(CompanyArchive.Read) : std::nullopt;
    PrintControl& control = ReportPrintControl();
    WriteCertificationDocument(control, WithholdingCertificationLines(company, account, registrations, choices.notes));
    ShowArrowPointer();
    if (choices.preview) {
        ShowReportPreview();
    } else {
        // The control may still be in preview mode from an earlier report, so the mode is set
        // before the finished document is sent to the printer.
        control.setPreviewMode(false);
        control.setDocumentAction(PrintControl::ActionPrintDocument);
    }
    return true;
}

} // namespace

bool PrintWithholdingCertification(const QString& code, const std::optional<AccountRecord>& payee,
                                   const CertificationChoices& choices)
{
    // A failed read and a year without registrations both end in false; they differ in that the
    // failure has already been reported by the scan.
    const std::optional<std::vector<WithholdingRegistration>> registrations = PayeeYearRegistrations(ScanPosition, code, CurrentYear);
    if (!registrations || registrations->empty())
        return false;
    return printCertification(code, payee, *registrations, choices);
}

bool PrintPayeeCertification(const QString& name, const CertificationChoices& choices)
{
    QString code;
    if (!FindWithholdingPayee(name, code))
        return false;
    // The look-up has just left the account in the read buffer; it is copied at once, and handing
    // it on spares a second read by code.
    const AccountRecord payee = AccountArchive.Read;
    OpenWithholdingTaxArchive();
    // The outcome is deliberately not passed on: the result of this function tells whether the
    // name is a payee's, so it is true even when the year holds no registrations.
    if (LastArchiveStatus == ArchiveStatus::Ok)
        PrintWithholdingCertification(code, payee, choices);
    CloseWithholdingTaxArchive();
    return true;
}

// Works in two passes over one opening of the archive: collect, then print. With three payees
// having 2, 0 and 1 registrations it makes two documents and returns 2. A payee whose account
// can't be read by its code is left out of the count, and the others still print.
int PrintAllWithholdingCertifications(const std::vector<WithholdingPayee>& payees, const CertificationChoices& choices)
{
    // Every payee's registrations are read before the first certification is made, so that a read
    // failing half-way prints none of them rather than the certifications of some payees only.
    std::vector<std::pair<QString, std::vector<WithholdingRegistration>>> collected;
    OpenWithholdingTaxArchive();
    bool whole = LastArchiveStatus == ArchiveStatus::Ok;
    for (auto payee = payees.begin(); whole && payee != payees.end(); ++payee) {
        std::optional<std::vector<WithholdingRegistration>> registrations = PayeeYearRegistrations(ScanPosition, payee->code, CurrentYear);
        if (!registrations)
            whole = false;
        else if (!registrations->empty())
            collected.emplace_back(payee->code, std::move(*registrations));
    }
    int made = 0;
    // After a failed open or read the count stays 0 and the message about an empty year is held
    // back, since the year may well have registrations.
    if (whole) {
        for (const auto& [code, registrations] : collected) {
            if (printCertification(code, std::nullopt, registrations, choices))
                ++made;
        }
        // Without a word the user could not tell an empty year from a print that went astray.
        if (collected.empty())
            ShowMessage(NoCertificationsMessage(CurrentYear), MessageStyle::Exclamation, QString());
    }
    CloseWithholdingTaxArchive();
    return made;
}

QString NoCertificationsMessage(const QString& year)
{
    return QStringLiteral("Non ci sono certificazioni da stampare per l'anno ") + year;
}
