/*
 * Takes the seed from the environment when it parses as an unsigned number, zero included, and
 * flushes the printed line so that it survives a crash of the test.
 */
#include "support/TestSeed.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

unsigned TestSeed()
{
    bool given = false;
    const unsigned fromEnvironment = qEnvironmentVariable("ZELPA_TEST_SEED").toUInt(&given);
    const unsigned seed = given ? fromEnvironment : std::random_device{}();
    std::printf("seed %u (ZELPA_TEST_SEED=%u plays it again)\n", seed, seed);
    std::fflush(stdout);
    ::testing::Test::RecordProperty("seed", std::to_string(seed));
    return seed;
}
