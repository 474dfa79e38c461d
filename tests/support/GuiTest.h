// Fixture of the GUI suites: after each test the closed windows go, every queued answer must
// have been used, and the folders chosen in save boxes are forgotten, as by a new session.
#pragma once

#include "TestResponder.h"
#include "WindowProbe.h"

#include "platform/toolkit/XvtSaveBoxStart.h"

#include <gtest/gtest.h>

class GuiTest : public testing::Test {
protected:
    void TearDown() override
    {
        WindowProbe::Settle();
        TestResponder::Global().Reset();
        XvtSaveBoxStart::ForgetChoices();
    }

    TestResponder& responder = TestResponder::Global();
};
