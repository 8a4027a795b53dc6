/*
 * Supplies one fixed table that says which counters a new year begins with, how each starting
 * value is formed and which report position its write uses. The table is static constant data, so
 * the span handed out stays valid for the whole run and can be walked repeatedly without a copy.
 */
#include "yearend/NewYearCounters.h"

#include <iterator>

namespace {

using enum CounterStart;

// Positions rise by one, and skip one where a reported read comes first: "ic" writes at 5532, then
// "conto" reads at 5533 and writes at 5534. "ba" at 5593 follows "regia9" at 5592 directly, since
// its read is not reported.
constexpr NewYearCounter counters[] = {
    {"of", Zero, 5520},        {"co", Zero, 5521},       {"bp", Zero, 5522},        {"bv", Zero, 5523},
    {"fp", Zero, 5524},        {"or", Zero, 5525},       {"bc", Zero, 5526},        {"rr", Zero, 5527},
    {"mc", Zero, 5528},        {"mm", Zero, 5529},       {"ia", Zero, 5530},        {"iv", Zero, 5531},
    {"ic", Zero, 5532},        {"conto", Plus200, 5534}, {"dati", Zero, 5535},      {"xx", Zero, 5536},
    {"yy", Zero, 5537},        {"scaclird", Zero, 5538}, {"scaclitr", Zero, 5539},  {"agente", Zero, 5540},
    {"scafornrd", Zero, 5541}, {"giornale", Zero, 5542}, {"mp", Zero, 5543},        {"destinaz", Same, 5545},
    {"magaz", Same, 5547},     {"fv1", Zero, 5548},      {"fv2", Zero, 5549},       {"fv3", Zero, 5550},
    {"fv4", Zero, 5551},       {"fv5", Zero, 5552},      {"fv6", Zero, 5553},       {"fv7", Zero, 5554},
    {"fv8", Zero, 5555},       {"fv9", Zero, 5556},      {"prot1", Zero, 5557},     {"prot2", Zero, 5558},
    {"prot3", Zero, 5559},     {"prot4", Zero, 5560},    {"prot5", Zero, 5561},     {"prot6", Zero, 5562},
    {"prot7", Zero, 5563},     {"prot8", Zero, 5564},    {"prot9", Zero, 5565},     {"co1", Zero, 5566},
    {"co2", Zero, 5567},       {"co3", Zero, 5568},      {"co4", Zero, 5569},       {"co5", Zero, 5570},
    {"co6", Zero, 5571},       {"co7", Zero, 5572},      {"co8", Zero, 5573},       {"co9", Zero, 5574},
    {"regiv1", Zero, 5575},    {"regiv2", Zero, 5576},   {"regiv3", Zero, 5577},    {"regiv4", Zero, 5578},
    {"regiv5", Zero, 5579},    {"regiv6", Zero, 5580},   {"regiv7", Zero, 5581},    {"regiv8", Zero, 5582},
    {"regiv9", Zero, 5583},    {"regia1", Zero, 5584},   {"regia2", Zero, 5585},    {"regia3", Zero, 5586},
    {"regia4", Zero, 5587},    {"regia5", Zero, 5588},   {"regia6", Zero, 5589},    {"regia7", Zero, 5590},
    {"regia8", Zero, 5591},    {"regia9", Zero, 5592},   {"ba", Plus1000, 5593},    {"is", Plus1000, 5594},
    {"mra", Zero, 5595},       {"paggiorn", Zero, 5596},
    // The new year has no month settled for good, whichever version settled the year before.
    {"liqiva", Zero, 5597},
};

// Positions 5520 to 5597 make 78, less the three kept for the reads of "conto", "destinaz" and
// "magaz", which leaves 75. An entry added or dropped changes this number too.
static_assert(std::size(counters) == 75);

} // namespace

std::span<const NewYearCounter> NewYearCounters()
{
    return counters;
}
