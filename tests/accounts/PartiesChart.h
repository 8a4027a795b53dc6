#pragma once

#include "ChartFixture.h"
#include "support/ChartEntries.h"

// The new company's chart with the sample customers, suppliers, agents and sottoconto.
class PartiesChart : public ChartFixture {
protected:
    void SetUp() override { ASSERT_TRUE(PutSampleParties()); }

    static constexpr const char* LongName = SampleLongName;
};
