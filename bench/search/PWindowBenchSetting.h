#pragma once

#include "cli/PHeadlessDesignHost.h"
#include "PTemplateMaker.h"

#include "store/PPreferences.h"
#include "platform/classlib/PWR_CApplication.h"
#include "platform/toolkit/XvtApplicationScope.h"
#include "search/PPrimerDesignDoc.h"
#include "support/SilentMessages.h"

#include <cstddef>

// What the window benchmarks run in: an application with the analysis conditions of the
// default preferences, and a real-looking template with its complement to design on.
struct PWindowBenchSetting {
    PWindowBenchSetting(std::size_t templateLength, unsigned seed)
    {
        preferences.ApplyAnalysisConditions();
        source.sequence = PTemplateMaker::RealLooking(templateLength, seed);
        source.antisense = PTemplateMaker::Complement(source.sequence);
    }

    XvtApplicationScope scope;
    PWR_CApplication application;
    PPreferences preferences = PPreferences::MakeDefaults();
    SilentMessages messages;
    PHeadlessDesignHost desktop{nullptr};
    PDesignSource source;
};
