#pragma once

#include "core/records/AccountRecord.h"
#include "core/records/CompanyRecord.h"
#include "withholding/WithholdingPayees.h"
#include "withholding/WithholdingRecords.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class PrintControl;

// The yearly certification of the fees paid to a supplier or agent on which withholding tax was
// applied: the company header (optional), the title, the payee's personal data, one line per
// registration of the working year with the totals, and the note lines typed by the user.

struct CertificationLine {
    QString text;
    bool bold = false;
};

// The lines of one certification: `company` for the header (none: four empty lines), `payee` for
// the personal data, the registrations in the order given (every one of them), `notes` after the
// totals. Detail and totals lines are 98 characters: the date and the causale are cut to their
// columns, while a figure wider than its column stands whole and makes its line longer.
std::vector<CertificationLine> WithholdingCertificationLines(const std::optional<CompanyRecord>& company,
                                                             const AccountRecord& payee,
                                                             const std::vector<WithholdingRegistration>& registrations,
                                                             const QStringList& notes);

// Writes the lines as one document into `control`, bold where asked, after the page set-up of the
// print settings; the document ends with the last line and stays in the control for its output.
void WriteCertificationDocument(PrintControl& control, const std::vector<CertificationLine>& lines);

struct CertificationChoices {
    bool preview = false;        // "Anteprima di stampa"
    bool companyHeader = false;  // "Intestazione"
    QStringList notes;           // the five note lines
};

// One payee's certification (its registrations of the working year) as a document of its own,
// previewed or printed; nothing at all when the payee has no registration in the year, or when a
// read of them failed half-way (reported). The
// withholding-tax archive must be open. `payee` is the payee's account when the caller has read
// it; otherwise it is read by `code` once registrations were found. True when a document was made.
bool PrintWithholdingCertification(const QString& code, const std::optional<AccountRecord>& payee,
                                   const CertificationChoices& choices);

// The certification of the supplier or agent named `name`: false (nothing printed) when the name is
// no supplier's or agent's.
bool PrintPayeeCertification(const QString& name, const CertificationChoices& choices);

// The certifications of every payee in the list's order, one document (and one preview or print
// job) each; payees without registrations in the year are passed over, and a year without any says
// so (NoCertificationsMessage). A read failing half-way (reported) makes none. Returns how many
// were made.
int PrintAllWithholdingCertifications(const std::vector<WithholdingPayee>& payees, const CertificationChoices& choices);
QString NoCertificationsMessage(const QString& year);
