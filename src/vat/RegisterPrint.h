#pragma once

#include "books/BookFrame.h"
#include "core/counters/DefinitivePrint.h"

#include <QString>

#include <cstdint>
#include <optional>

// The sales, purchases and takings VAT registers printed month by month on the books' frame: one
// register ("1" to "9") and one month, the lines in the order of the document number, the protocol
// or the takings date, the checks on the numbering and the totals per VAT code. A definitive print
// of the sales or purchases register stores the month and, with sheet numbers, its last sheet in
// the register's counter ("regiv1" to "regiv9", "regia1" to "regia9").

enum class VatRegisterBook { Sales, Purchases, Takings };

struct RegisterPrintChoices {
    VatRegisterBook book = VatRegisterBook::Sales;
    QString vatRegister = QStringLiteral("1");  // "1" to "9"
    int month = 1;                              // 1 to 12
    QString heading;                            // printed at the top of every page
    BookOptions options;
    bool definitive = false;                    // sales and purchases only
};

// The heading a month of a register proposes: "REGISTRO IVA VENDITE 1   Mese: Marzo  Anno: 2011".
QString RegisterHeadingText(VatRegisterBook book, const QString& vatRegister, int month);

// Prints the register's month; how a definitive print ended, none for a trial print.
std::optional<DefinitiveRun> PrintVatRegister(const RegisterPrintChoices& choices);

// How far a sales or purchases register was printed definitively: the month (0 before the first)
// and the last sheet. `read` is false when the counter could not be read (reported at the window's
// position: `atLoad` when the window opens, otherwise when the register field is left).
struct RegisterProgress {
    bool read = false;
    int month = 0;
    std::int32_t lastSheet = 0;
};
RegisterProgress ReadRegisterProgress(VatRegisterBook book, const QString& vatRegister, bool atLoad);
