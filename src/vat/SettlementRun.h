#pragma once

#include "vat/PeriodicSettlement.h"

// How a settlement run ended.
enum class SettlementOutcome {
    NoAmount,    // ventilation without the takings amount: nothing read or printed
    Busy,        // another copy is settling for good: nothing read or printed
    ReadFailed,  // an archive could not be opened or read (reported): nothing printed or stored
    Declined,    // a question answered No (months never settled, a stored balance): nothing printed or stored
    NotPrinted,  // the preview closed unprinted, or the print failed: nothing stored
    Printed,     // printed (a definitive run has stored its balance)
    NotStored,   // printed, but the balance could not be stored (reported)
};

// The question before a definitive run replaces a stored balance (BalancesReplaced).
inline const QString SettlementReplaceQuestion = QStringLiteral(
    "Risulta già registrato il saldo iva di questo periodo o di un periodo successivo. Registrare il nuovo saldo?");

// The whole run of the settlement window: the check of the takings amount, the reads, the message
// for each code no longer in the VAT table, the question before a definitive run replaces a stored
// balance, the document (to the preview or the printer) and, once its pages reached the printer,
// the balance of a definitive run stored in its element. A definitive run of a month or a quarter
// that would also close earlier months of the year which no settlement stored for good holds asks
// first, naming them (No: nothing read, printed or stored). It holds the months it closes
// (VatMonthsClosing, on the counter "liqiva", whose lock keeps a second copy's definitive
// settlement away) from before the reads until the run ends, so that its figures, its pages and its
// stored balance hold exactly the lines the months have; they go before the box that says the
// run was given up. Its questions and the codes' messages come with the months let go, so that no
// other copy is kept out of them while the user reads or decides; it then holds them and reads
// again everything it asked about, the months never settled too. A question answered Yes is never
// asked again as it stands: other months never settled are asked about anew; months never settled
// that gained VAT lines meanwhile, and the period's own stored balance, which the run replaces,
// stored or changed meanwhile, are asked about in words that say what changed. The later periods'
// balances and the previous year's credit, changed, ask nothing: the run leaves them as they are.
SettlementOutcome RunPeriodicSettlement(const SettlementRequest& request, bool definitive, bool preview);
