#pragma once

#include "parties/PartyKind.h"

#include <QString>
#include <QStringList>
#include <array>

struct AccountRecord;

namespace sheet {
class SheetModel;
}

// The parametric list of customers or suppliers: the columns ticked among fourteen, each reading
// one member of the account, in print (a fixed-width text report) or in the spreadsheet.

// The column boxes by their index in the window ("Check2(0)" ... "Check2(13)").
using ListColumns = std::array<bool, 14>;

struct PartyListChoices {
    ListColumns columns{};
    bool nonZeroOnly = false;  // only accounts whose balance is not exactly 0
    bool preview = false;      // through the print preview rather than straight to the printer
};

// The captions of the fourteen boxes by index.
QString ListColumnCaption(int index);
// The width the ticked columns take, as the window shows it (the balance counts 14).
int CountedListWidth(const ListColumns& columns);
// The width the ticked columns take in print (the balance 16), which the rules span.
int PrintedListWidth(const ListColumns& columns);

// The column headings line and the line of one account as the print lays them out: each value
// in its column, a longer one cut to it, so that every column starts where it should.
QString PartyListHeadingLine(const ListColumns& columns);
QString PartyListLine(const ListColumns& columns, const AccountRecord& account);

// Prints the list through the report sequence: page headings with the date, title and page, the
// company's name and the column headings; one line per account in name order; the rule and the
// totals line under the balance column.
void PrintPartyList(PartyKind kind, const PartyListChoices& choices);

// Writes the list into `sheet`: headings in row 2 (row 1 stays empty), one row per account from
// row 3 with the balance as a number, balances formatted "#.##0,00"; no totals. Returns the last
// row written (2 when no account was listed).
int FillPartyListSheet(PartyKind kind, const PartyListChoices& choices, sheet::SheetModel& sheet);
