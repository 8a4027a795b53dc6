#pragma once

#include "core/isam/Record.h"

#include <QString>
#include <cstdint>

// One named counter of a company and year "pr", keyed by its name ("mc", "conto", "prot1" ...).
// A counter holds the last value handed out.
struct CounterRecord : RecordOf<CounterRecord> {
    static constexpr const char* Spec = "&,$";
    static constexpr int KeyLength = 10;

    std::int32_t Value = 0;
    QString Text;  // the month or date some counters keep besides their value

    template <class R = CounterRecord>
    static constexpr auto members() { return std::tuple{&R::Value, &R::Text}; }
};
extern template class RecordOf<CounterRecord>;
