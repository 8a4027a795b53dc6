#pragma once

#include <QString>

// The deletion of one journal line and nothing else: the entry's other lines, the balances, the
// VAT registers, the typed rows and the due dates stay as they are.

enum class LineDeletion { Deleted, NotFound, Declined, Failed };

// Reads the line `key`; when it is still there, asks twice (both questions start on No) and,
// after two Yes, deletes it. A line no longer there is passed over without a word; a deletion that
// fails is reported (operation 6, archive 8). The journal is opened and closed here.
LineDeletion DeleteSingleJournalLine(const QString& key);
