#pragma once

#include "lists/AnnualListRow.h"
#include "lists/DeclarantData.h"

#include <QByteArray>
#include <QString>

// The yearly list as the file that goes to the tax authority: records of 1800 bytes (1797 of data,
// "A", CR LF) in Windows-1252, one byte a character: the header (record 0), the customers' and the
// suppliers' coded fields (records 1 and 2, seventy fields a record), the counts and totals
// (record 3) and the header again (record 9).

// Where the file of `taxCode` (trimmed) for `year` goes: the data directory's
// "ElencoClientiFornitori".
QString TelematicListFilePath(const QString& taxCode, const QString& year);

// The first refusal of the declarant data and lists, in the order the bookkeeper fixes them, or
// empty when the file can be written. Every text written must be of the code page (control
// characters are not), a letter with a combining accent counting as the one letter; every amount
// must fit its field. A refused date is not among them: ValidateDate reports it.
QString TelematicListFault(const DeclarantData& declarant, const AnnualList& customers, const AnnualList& suppliers);

// The file's bytes, for data that TelematicListFault accepts. Amounts are written in whole euros, rounded as the gathering rounds, and the
// totals of record 3 are the sums of the amounts written, so that rows and totals agree while the
// lists keep the decimals typed by hand.
QByteArray TelematicListBytes(const DeclarantData& declarant, const AnnualList& customers, const AnnualList& suppliers);

// "Generazione file": checks, then writes the file whole through a temporary file beside it, so
// that a failure leaves an earlier file as it was. Every outcome is shown; true once written.
bool WriteTelematicListFile(const DeclarantData& declarant, const AnnualList& customers, const AnnualList& suppliers);

inline const QString TelematicListWrittenMessage = QStringLiteral("Operazione effettuata. Il file è stato salvato nel percorso indicato.");
