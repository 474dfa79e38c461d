#pragma once

#include "PSearchTextsForTest.h"
#include "PTestDesignHost.h"
#include "store/PPreferences.h"
#include "search/PPrimerDesignDoc.h"

#include <gtest/gtest.h>

#include <memory>

// A design document on a given sequence with the default preferences (primer length 20).
class PDesignFixture : public testing::Test {
protected:
    void SetUp() override
    {
        preferences = std::make_unique<PPreferences>(PPreferences::MakeDefaults());
        preferences->defaultPrimerLength = 20;
        preferences->ApplyAnalysisConditions();
    }

    PPrimerDesignDoc& Open(const std::string& sequence, int32_t firstBaseNumber = 1)
    {
        PDesignSource source;
        source.sequence = sequence;
        source.antisense = ComplementOf(sequence);
        source.firstBaseNumber = firstBaseNumber;
        document.reset();
        document = std::make_unique<PPrimerDesignDoc>(source, *preferences, host, messages);
        return *document;
    }

    PPrimerDesignDoc& OpenConsensus(const std::string& minority, const std::string& majority)
    {
        PDesignSource source;
        source.sequence = minority;
        source.antisense = ComplementOf(minority);
        source.singleSequence = false;
        source.majorityConsensus = majority;
        document.reset();
        document = std::make_unique<PPrimerDesignDoc>(source, *preferences, host, messages);
        return *document;
    }

    std::unique_ptr<PPreferences> preferences;
    PRecordingMessages messages;
    PTestDesignHost host;
    std::unique_ptr<PPrimerDesignDoc> document;
};
