// Fixture of the GUI suites: after each test the closed windows go and every queued answer
// must have been used.
#pragma once

#include "TestResponder.h"
#include "WindowProbe.h"

#include <gtest/gtest.h>

class GuiTest : public testing::Test {
protected:
    void TearDown() override
    {
        WindowProbe::Settle();
        TestResponder::Global().Reset();
    }

    TestResponder& responder = TestResponder::Global();
};
