#pragma once

// The seed of a test's random choices (which copy is killed, and when): ZELPA_TEST_SEED when it is
// set, so that a failed run plays its choices again, else a fresh one. Printed either way, and kept
// with the test's result.
unsigned TestSeed();
