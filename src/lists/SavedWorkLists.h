#pragma once

#include "lists/AnnualListRow.h"
#include "lists/DeclarantData.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The work of the yearly list window kept between sessions: three text files of the chosen company
// and year in the data directory, "DG" (declarant data and VAT code choice, 65 lines), "EC" (9
// lines a customer row) and "EF" (10 lines a supplier row), one value a line, Windows-1252, every
// line ended by CR LF.

struct SavedDeclarant {
    DeclarantData data;  // ReferenceYear is not kept
    int sexPosition = -1;  // the chosen entry of the sex combo: 0 "M", 1 "F", -1 none
    // The position of each VAT combo's choice in its list, -1 none: taxable (12), non-taxable (12),
    // exempt (12), VAT not shown (6), VAT included (6).
    std::array<int, 48> vatCodePositions;

    SavedDeclarant() { vatCodePositions.fill(-1); }
};

struct SavedWork {
    SavedDeclarant declarant;
    AnnualList customers;
    AnnualList suppliers;
};

// The file of `prefix` ("DG", "EC", "EF") for the chosen company and year.
QString SavedListFilePath(const QString& prefix);

QStringList DeclarantLines(const SavedDeclarant& declarant);
// Reads what lines there are; a missing line leaves its member as it was.
SavedDeclarant ReadDeclarantLines(const QStringList& lines);
// Names with single ampersands, the last, empty cell left out.
QStringList ListLines(AnnualListKind kind, const AnnualList& rows);
// Complete groups only; lines after the last complete group are ignored.
AnnualList ReadListLines(AnnualListKind kind, const QStringList& lines);

// Lines as the files hold them: every line ended by CR LF, in Windows-1252.
QByteArray SavedFileBytes(const QStringList& lines);
QStringList SavedFileLines(const QByteArray& bytes);

// "Salva": asks before replacing a saved set, then writes each file whole through a temporary file
// beside it; the first file that cannot be written is reported and ends the saving. True once all
// three were written and "Operazione effettuata" shown.
bool SaveWorkLists(const SavedDeclarant& declarant, const AnnualList& customers, const AnnualList& suppliers);

// "Apri": the saved work of the chosen company and year, once confirmed; nothing when none was
// saved (reported) or the user declined. A missing or unreadable list file gives an empty list.
std::optional<SavedWork> OpenSavedWorkLists();
