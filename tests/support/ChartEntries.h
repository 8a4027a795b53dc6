#pragma once

#include <QString>

// An account of the chosen company's chart as the windows that make each kind write it: its name
// behind its type tag (member 58: "x" mastri and conti, "s", "c", "f", "ag") and its group tag
// (member 59: "cf" customers and suppliers, "ss" the others), its parents and its amounts.
struct ChartEntry {
    QString code;
    QString name;
    QString level;      // "m", "cc", "s", "c", "f", "ag"
    QString town{};
    QString mastro{};   // empty: the fixed parents of the level (customers under "Crediti clienti" ...)
    QString conto{};
    double opening = 0;
    double debit = 0;
    double credit = 0;
    QString paymentTerms{};
};

// Writes the entry (mode 0); false on failure.
bool PutChartEntry(const ChartEntry& entry);

// A few customers (one holding "&", one a name of 30 characters with "&": SampleLongName),
// suppliers, agents and a sottoconto; false when one could not be written.
bool PutSampleParties();
inline constexpr const char* SampleLongName = "Costruzioni Rossi & Figli Srl.";
