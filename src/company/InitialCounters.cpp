/*
 * Supplies the starting counters of a new set of books as a constant table, handed out as a
 * read-only view.
 */
#include "company/InitialCounters.h"

namespace {

// Positions are given row by row, not computed from the order: "ic" with 720 comes before "iv"
// with 719, and "regiv1" and "regiv2" share 752. "conto" starts at 50, clear of the fixed
// accounts, whose highest code is 00025.
constexpr InitialCounter counters[] = {
    {"of", 0, 708},       {"co", 0, 709},        {"bp", 0, 710},       {"bv", 0, 711},       {"fp", 0, 712},
    {"or", 0, 713},       {"bc", 0, 714},        {"rr", 0, 715},       {"mc", 0, 716},       {"mm", 0, 717},
    {"ia", 0, 718},       {"ic", 0, 720},        {"iv", 0, 719},       {"mp", 0, 3003},      {"conto", 50, 721},
    {"dati", 0, 722},     {"xx", 0, 723},        {"yy", 0, 724},       {"scaclird", 0, 725}, {"scaclitr", 0, 726},
    {"agente", 0, 727},   {"scafornrd", 0, 728}, {"giornale", 0, 729}, {"destinaz", 0, 730}, {"codpag", 0, 731},
    {"magaz", 1, 732},    {"fv1", 0, 733},       {"fv2", 0, 734},      {"fv3", 0, 735},      {"fv4", 0, 736},
    {"fv5", 0, 737},      {"fv6", 0, 738},       {"fv7", 0, 739},      {"fv8", 0, 740},      {"fv9", 0, 741},
    {"prot1", 0, 742},    {"prot2", 0, 743},     {"prot3", 0, 744},    {"prot4", 0, 745},    {"prot5", 0, 746},
    {"prot6", 0, 747},    {"prot7", 0, 748},     {"prot8", 0, 750},    {"prot9", 0, 751},    {"co1", 0, 2431},
    {"co2", 0, 2432},     {"co3", 0, 2433},      {"co4", 0, 2434},     {"co5", 0, 2435},     {"co6", 0, 2436},
    {"co7", 0, 2437},     {"co8", 0, 2438},      {"co9", 0, 2439},     {"regiv1", 0, 752},   {"regiv2", 0, 752},
    {"regiv3", 0, 753},   {"regiv4", 0, 754},    {"regiv5", 0, 755},   {"regiv6", 0, 756},   {"regiv7", 0, 757},
    {"regiv8", 0, 758},   {"regiv9", 0, 759},    {"regia1", 0, 760},   {"regia2", 0, 761},   {"regia3", 0, 762},
    {"regia4", 0, 763},   {"regia5", 0, 764},    {"regia6", 0, 765},   {"regia7", 0, 766},   {"regia8", 0, 767},
    {"regia9", 0, 768},   {"ba", 0, 7689},       {"mra", 0, 7690},     {"paggiorn", 0, 909},
    // No month settled for good yet: the settlements of the new books are recorded from the first,
    // so their stored balances, typed by hand or not, never stand for settlements (ClosedVatPeriods.h).
    {"liqiva", 0, 7691},
};

// Adding or dropping a row stops the build until this number is changed too, so a counter can't be
// lost or gained unnoticed.
static_assert(std::size(counters) == 75);

} // namespace

std::span<const InitialCounter> InitialCounters()
{
    // The view points at the static table: nothing is copied, and it stays valid for the whole
    // run.
    return counters;
}
