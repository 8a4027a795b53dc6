#pragma once

#include "core/records/JournalRecords.h"

#include <QString>
#include <QStringList>

// A journal line as a test writes it: its number, date, entry, kind, document, protocol, account,
// amounts and description.
struct WrittenLine {
    int number;
    const char* date;
    const char* entry;
    const char* kind;
    const char* document;
    const char* documentDate;
    const char* protocol;
    const char* account;
    double debit;
    double credit;
    const char* description;
};

// The record of a written line, its index members filled as a posting fills them.
inline JournalLineRecord JournalLineOf(const WrittenLine& w)
{
    JournalLineRecord line;
    line.RegistrationDate = QLatin1String(w.date);
    line.EntryNumber = QLatin1String(w.entry);
    line.EntryKind = QLatin1String(w.kind);
    line.DocumentNumber = QLatin1String(w.document);
    line.DocumentDate = QLatin1String(w.documentDate);
    line.VatProtocol = QLatin1String(w.protocol);
    line.AccountCode = QLatin1String(w.account);
    line.Debit = w.debit;
    line.Credit = w.credit;
    line.Description = QLatin1String(w.description);
    line.JournalBookKey = line.RegistrationDate + line.DocumentNumber;
    line.AccountCardKey = line.AccountCode + line.RegistrationDate;
    return line;
}

// The journal the prints of the journal are tried on: an opening entry, a generic entry, a purchase
// invoice with a line of non-deductible VAT, and a generic entry whose first line (number 8) was
// deleted; on the accounts "Conto 00101" to "Conto 00103".
inline const WrittenLine SampleJournal[] = {
    {1, "20110103", "1", "ap", "", "", "", "00101", 1000, 0, "Apertura conti"},
    {2, "20110103", "1", "ap", "", "", "", "00102", 0, 1000, "Apertura conti"},
    {3, "20110215", "3", "mg", "000012", "20110214", "", "00101", 250.5, 0, "Giroconto"},
    {4, "20110215", "3", "mg", "000012", "20110214", "", "00103", 0, 250.5, "Giroconto"},
    {5, "20110310", "5", "fa", "000077", "20110305", "00004", "00102", 0, 1220, "Fattura acquisto"},
    {6, "20110310", "5", "fa", "000077", "20110305", "00004", "00103", 1000, 0, "Fattura acquisto"},
    {7, "20110310", "5", "nc", "000077", "20110305", "00004", "00101", 220, 0, "Fattura acquisto"},
    {9, "20110420", "8", "mg", "", "", "", "00101", 10, 0, "Rettifica"},
    {10, "20110420", "8", "mg", "", "", "", "00103", 0, 10, "Rettifica"},
};

// Lines A and B of each line of SampleJournal, as the prints lay them out.
inline const QStringList SamplePrinted[] = {
    {"03/01/2011      0 //", "  Apertura conti                       Conto 00101                          1.000,00               "},
    {"03/01/2011      0 //", "  Apertura conti                       Conto 00102                                         1.000,00"},
    {"15/02/2011     12 14/02/2011", "  Giroconto                            Conto 00101                            250,50               "},
    {"15/02/2011     12 14/02/2011", "  Giroconto                            Conto 00103                                           250,50"},
    {"10/03/2011     77 05/03/2011     4", "  Fattura acquisto                     Conto 00102                                         1.220,00"},
    {"10/03/2011     77 05/03/2011     4", "  Fattura acquisto                     Conto 00103                          1.000,00               "},
    {"10/03/2011     77 05/03/2011     4", "  Fattura acquisto                     Conto 00101                            220,00               "},
    {"20/04/2011      0 //", "  Rettifica                            Conto 00101                             10,00               "},
    {"20/04/2011      0 //", "  Rettifica                            Conto 00103                                            10,00"},
};
