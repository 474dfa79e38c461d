// Test main for the headless suites: every test program works in temporary places of its own,
// and its properties draw their cases from a fixed seed.
#include "support/PropertyRuns.h"
#include "support/TestSandbox.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const TestSandbox sandbox;
    SettlePropertyRuns();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
