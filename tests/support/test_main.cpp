/*
 * Runs the linked tests with one FreshProgramState listener appended for the whole run.
 */
#include "support/FreshProgramState.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProgramState);
    return RUN_ALL_TESTS();
}
