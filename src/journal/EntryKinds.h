#pragma once

#include <QString>
#include <array>

// The entry-kind choice of the journal windows: nine options, "Tutti" (all kinds, value "tt") and
// one per kind of entry the user registers; lines of the other kinds ("ap", "cp", "ce", "nc") come
// only under "Tutti".
struct EntryKindOption {
    const char* control;  // the option button's name
    const char* caption;
    const char* kind;     // compared with the entry kind of the journal lines
};

inline constexpr const char* AllEntryKinds = "tt";

// In the order the windows show them, "Tutti" first.
inline constexpr std::array<EntryKindOption, 9> EntryKindOptions{{
    {"Option1", "Tutti", AllEntryKinds},
    {"Option9", "Mov. generico", "mg"},
    {"Option2", "Fattura vendita", "fv"},
    {"Option3", "Fattura acquisto", "fa"},
    {"Option4", "Nota credito forn.", "ca"},
    {"Option5", "Nota cred. cliente", "cv"},
    {"Option6", "Incasso fattura", "if"},
    {"Option7", "Pagamento fattura", "pf"},
    {"Option8", "Corrispettivo", "co"},
}};
