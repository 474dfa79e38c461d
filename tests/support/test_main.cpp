// Test main for the headless suites: every test program works in temporary places of its own.
#include "support/TestSandbox.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const TestSandbox sandbox;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
