#include "StoreTestFiles.h"

#include "store/PPreferences.h"
#include "store/PPreferencesFile.h"
#include "mkdata/PPreferencesMaker.h"
#include "mkdata/PTextSource.h"

#include <gtest/gtest.h>

namespace {

std::string ParseError(const std::string& text)
{
    TempFolder folder;
    std::string error;
    const auto source = PTextSource::Read(folder.Write("preferences.txt", text), error);
    EXPECT_TRUE(source.has_value());
    PPreferences preferences;
    EXPECT_FALSE(PPreferencesMaker::Parse(*source, preferences, error));
    return error;
}

const char* const kComplete = "defaultPrimerLength 25\nmaxPairsSearched 100\nnucleicAcidConcentration 250.0\n"
                              "monovalentIonConcentration 50.0\nfreeMgConcentration 1.5\ntotalNaEquivalent 204.9\n"
                              "freeEnergyTemperature 25.0\n";

} // namespace

TEST(PPreferencesMaker, MakesTheDefaultTableFromTheShippedSource)
{
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(PPreferencesMaker().Make(std::string(VANTIRO_SOURCE_DATA), folder.File("PREF.TBL"), error)) << error;
    const auto preferences = PPreferencesFile::Restore(folder.File("PREF.TBL"));
    ASSERT_NE(preferences, nullptr);
    EXPECT_EQ(preferences->defaultPrimerLength, 25);
    EXPECT_EQ(preferences->maxPairsSearched, 100);
    EXPECT_EQ(preferences->nucleicAcidConcentration, 250.0);
    EXPECT_EQ(preferences->monovalentIonConcentration, 50.0f);
    EXPECT_EQ(preferences->freeMgConcentration, 1.5f);
    EXPECT_EQ(preferences->totalNaEquivalent, 204.9f);
    EXPECT_EQ(preferences->freeEnergyTemperature, 25.0f);
    EXPECT_EQ(preferences->ratingWeights, (std::array<float, 8>{1.7f, 0, 1.4f, 0, 1.5f, 0, 0, 1.3f}));
    EXPECT_FALSE(preferences->recentFilePaths.has_value());
    EXPECT_EQ(preferences->runningProcessId, 0u);
}

TEST(PPreferencesMaker, RejectsAWrongSourceNamingTheLine)
{
    const std::string weights = "ratingWeights 1 0 1 0 1 0 0 1\n";
    EXPECT_EQ(ParseError(std::string(kComplete) + weights + "colour 3\n"), "preferences.txt:9: unknown setting colour");
    EXPECT_EQ(ParseError(std::string(kComplete) + "ratingWeights 1 2\n"),
              "preferences.txt:8: wrong count of values for ratingWeights");
    EXPECT_EQ(ParseError(std::string(kComplete) + weights + "maxPairsSearched 5\n"),
              "preferences.txt:9: maxPairsSearched is given twice");
    EXPECT_EQ(ParseError("# only\nmaxPairsSearched x\n"), "preferences.txt:2: not a number: x");
    EXPECT_EQ(ParseError(kComplete), "preferences.txt: ratingWeights is missing");
}
