#pragma once

// Points SANE at its "test" backend alone, through a private configuration folder, for the rest of
// the test program: SANE reads its configuration once per run. Both of its sources, "test:0" and
// "test:1", then scan colour pages of TestScanWidth by TestScanHeight pixels at 200 dots to the inch.
void UseSaneTestBackend();

inline constexpr int TestScanWidth = 100;
inline constexpr int TestScanHeight = 150;
inline constexpr int TestScanDotsPerMetre = 7874;
