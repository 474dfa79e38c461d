#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFile.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchCriteriaFile.h"
#include "search/StringencyPresetTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

PSearchCriteria SampleCriteria()
{
    PSearchCriteria criteria;
    criteria.searchFor = 1;
    criteria.searchType = 6;
    criteria.searchMode = 1;
    criteria.spare = -12345;
    criteria.stringency = 3;
    criteria.primerLength = 25;
    criteria.lengthTolerance = 4;
    for (int i = 0; i < PSearchCriteria::kCriteria; ++i) {
        criteria.useCriterion[i] = static_cast<int16_t>(i % 2 == 0 ? -i - 1 : 0);
        criteria.criterionMin[i] = -1.5f * static_cast<float>(i);
        criteria.criterionMax[i] = 10.25f + static_cast<float>(i);
    }
    return criteria;
}

std::string Stored(const PSearchCriteria& criteria)
{
    RWFile file = RWFile::fromMemory({});
    criteria.recursiveSaveOn(file);
    return file.bytes();
}

PSearchCriteria* Restored(const std::string& bytes)
{
    RWFile file = RWFile::fromMemory(bytes);
    PSearchCriteria* restored = nullptr;
    file >> restored;
    return restored;
}

void ExpectSameFields(const PSearchCriteria& a, const PSearchCriteria& b)
{
    EXPECT_EQ(a.searchFor, b.searchFor);
    EXPECT_EQ(a.searchType, b.searchType);
    EXPECT_EQ(a.searchMode, b.searchMode);
    EXPECT_EQ(a.spare, b.spare);
    EXPECT_EQ(a.stringency, b.stringency);
    EXPECT_EQ(a.primerLength, b.primerLength);
    EXPECT_EQ(a.lengthTolerance, b.lengthTolerance);
    for (int i = 0; i < PSearchCriteria::kCriteria; ++i) {
        EXPECT_EQ(a.useCriterion[i], b.useCriterion[i]) << i;
        EXPECT_EQ(a.criterionMin[i], b.criterionMin[i]) << i;
        EXPECT_EQ(a.criterionMax[i], b.criterionMax[i]) << i;
    }
}

}  // namespace

TEST(SearchCriteriaRecord, RoundTripKeepsEveryMemberIncludingSpareAndNegativeSwitches)
{
    const PSearchCriteria original = SampleCriteria();
    std::unique_ptr<PSearchCriteria> restored(Restored(Stored(original)));
    ASSERT_TRUE(restored);
    ExpectSameFields(original, *restored);
}

TEST(SearchCriteriaRecord, BodyIsTheFixedLayoutAtTheEndOfTheFraming)
{
    const PSearchCriteria original = SampleCriteria();
    const std::string bytes = Stored(original);
    ASSERT_GE(bytes.size(), PSearchCriteria::kBodySize);
    const std::string body = bytes.substr(bytes.size() - PSearchCriteria::kBodySize);
    const auto intAt = [&](std::size_t offset) {
        int32_t value = 0;
        std::memcpy(&value, body.data() + offset, 4);
        return value;
    };
    const auto floatAt = [&](std::size_t offset) {
        float value = 0;
        std::memcpy(&value, body.data() + offset, 4);
        return value;
    };
    EXPECT_EQ(intAt(0), 1);
    EXPECT_EQ(intAt(4), 6);
    EXPECT_EQ(intAt(8), 1);
    EXPECT_EQ(intAt(12), -12345);
    EXPECT_EQ(intAt(16), 25);
    EXPECT_EQ(intAt(20), 4);
    EXPECT_EQ(intAt(24), 3);  // stringency after the lengths
    EXPECT_EQ(intAt(28), -1);  // switches widened with their sign
    EXPECT_EQ(intAt(32), 0);
    EXPECT_EQ(floatAt(60), 0.0f);
    EXPECT_EQ(floatAt(64), 10.25f);
    EXPECT_EQ(floatAt(60 + 8 * 7), -10.5f);
    EXPECT_EQ(floatAt(60 + 8 * 7 + 4), 17.25f);
}

TEST(SearchCriteriaRecord, SwitchKeepsTheLow16BitsOfWhatTheFileHolds)
{
    std::string bytes = Stored(SampleCriteria());
    const int32_t wide = 0x00030002;
    std::memcpy(bytes.data() + bytes.size() - PSearchCriteria::kBodySize + 28 + 4, &wide, 4);
    std::unique_ptr<PSearchCriteria> restored(Restored(bytes));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->useCriterion[1], 2);
}

struct DamagedField {
    std::size_t offset;
    int32_t value;
};

void PrintTo(const DamagedField& c, std::ostream* os)
{
    *os << "offset " << c.offset << " = " << c.value;
}

class SearchCriteriaDamage : public testing::TestWithParam<DamagedField> {};

TEST_P(SearchCriteriaDamage, OutOfRangeFieldIsADamagedFile)
{
    std::string bytes = Stored(PSearchCriteria::MakeDefault());
    const DamagedField field = GetParam();
    std::memcpy(bytes.data() + bytes.size() - PSearchCriteria::kBodySize + field.offset, &field.value, 4);
    EXPECT_THROW(delete Restored(bytes), RWExternalErr);
}

INSTANTIATE_TEST_SUITE_P(Fields, SearchCriteriaDamage,
                         testing::Values(DamagedField{0, 3}, DamagedField{0, -1}, DamagedField{4, 7},
                                         DamagedField{8, 2}, DamagedField{24, 6}, DamagedField{24, -1},
                                         DamagedField{16, 80}, DamagedField{20, -1}, DamagedField{20, 15},
                                         DamagedField{20, INT32_MAX}, DamagedField{20, INT32_MIN},
                                         DamagedField{24, INT32_MAX}));

TEST(SearchCriteriaRecord, NotANumberBoundIsADamagedFile)
{
    std::string bytes = Stored(PSearchCriteria::MakeDefault());
    const uint32_t nan = 0x7FC00000u;
    std::memcpy(bytes.data() + bytes.size() - 4, &nan, 4);
    EXPECT_THROW(delete Restored(bytes), RWExternalErr);
}

TEST(SearchCriteriaRecord, TruncatedFileIsDamaged)
{
    const std::string bytes = Stored(PSearchCriteria::MakeDefault());
    EXPECT_THROW(delete Restored(bytes.substr(0, bytes.size() - 3)), RWExternalErr);
}

TEST(SearchCriteriaRecord, DefaultsAreTheGeneratorsRecord)
{
    const PSearchCriteria criteria = PSearchCriteria::MakeDefault();
    EXPECT_EQ(criteria.searchFor, 0);
    EXPECT_EQ(criteria.searchType, 5);
    EXPECT_EQ(criteria.searchMode, 0);
    EXPECT_EQ(criteria.primerLength, 20);
    EXPECT_EQ(criteria.lengthTolerance, 2);
    EXPECT_EQ(criteria.stringency, 0);
    for (int i = 0; i < PSearchCriteria::kCriteria; ++i) {
        EXPECT_EQ(criteria.useCriterion[i], 1);
    }
    EXPECT_EQ(criteria.criterionMin[PSearchCriteria::kTm], -6.0f);
    EXPECT_EQ(criteria.criterionMax[PSearchCriteria::kFalsePriming], 8.0f);
    EXPECT_TRUE(criteria.HasValidFields());
}

TEST(SearchCriteriaRecord, RestoredRecordKeepsItsOwnRangesUntilStringencyIsApplied)
{
    PSearchCriteria original = PSearchCriteria::MakeDefault();
    original.stringency = 3;
    original.criterionMin[PSearchCriteria::kGc] = 33.0f;
    std::unique_ptr<PSearchCriteria> restored(Restored(Stored(original)));
    EXPECT_EQ(restored->criterionMin[PSearchCriteria::kGc], 33.0f);
    restored->ApplyStringencyAt(3, 60.0f);
    EXPECT_EQ(restored->criterionMin[PSearchCriteria::kGc], 27.0f);
}

struct StringencyCase {
    int32_t searchFor;
    int32_t level;
    float referenceTm;
    float tmMin;
    float tmMax;
};

void PrintTo(const StringencyCase& c, std::ostream* os)
{
    *os << "kind " << c.searchFor << " level " << c.level << " at " << c.referenceTm;
}

class ApplyStringency : public testing::TestWithParam<StringencyCase> {};

TEST_P(ApplyStringency, TmRangeFollowsTheReferenceAndIsCappedAt100)
{
    const StringencyCase c = GetParam();
    PSearchCriteria criteria = SampleCriteria();
    criteria.searchFor = c.searchFor;
    criteria.ApplyStringencyAt(c.level, c.referenceTm);
    EXPECT_FLOAT_EQ(criteria.criterionMin[PSearchCriteria::kTm], c.tmMin);
    EXPECT_FLOAT_EQ(criteria.criterionMax[PSearchCriteria::kTm], c.tmMax);
    EXPECT_EQ(criteria.stringency, 3) << "the level itself is the caller's";
}

INSTANTIATE_TEST_SUITE_P(
    Presets, ApplyStringency,
    testing::Values(StringencyCase{0, 0, 60.0f, 54.0f, 66.0f}, StringencyCase{0, 0, 97.0f, 91.0f, 100.0f},
                    StringencyCase{0, 4, 60.0f, 45.0f, 85.0f}, StringencyCase{1, 1, 60.0f, 60.0f, 100.0f},
                    StringencyCase{1, 0, 60.0f, 64.0f, 100.0f}, StringencyCase{2, 0, 95.0f, 100.0f, 100.0f},
                    StringencyCase{2, 3, 50.0f, 44.0f, 100.0f}));

TEST(ApplyStringencyLevels, ManualLevelLeavesEveryRangeAlone)
{
    const PSearchCriteria original = SampleCriteria();
    PSearchCriteria criteria = original;
    criteria.ApplyStringencyAt(PSearchCriteria::kManualStringency, 60.0f);
    ExpectSameFields(original, criteria);
}

TEST(ApplyStringencyLevels, EveryOtherPairIsCopiedFromThePresetRow)
{
    for (int32_t kind = 0; kind < StringencyPresetTable::kKinds; ++kind) {
        for (int32_t level = 0; level < StringencyPresetTable::kLevels; ++level) {
            PSearchCriteria criteria = SampleCriteria();
            criteria.searchFor = kind;
            criteria.ApplyStringencyAt(level, 55.0f);
            const StringencyPresetTable::Row& row = StringencyPresetTable::GetRow(kind, level);
            for (int i = 1; i < PSearchCriteria::kCriteria; ++i) {
                EXPECT_EQ(criteria.criterionMin[i], row.criterion[i].min) << kind << level << i;
                EXPECT_EQ(criteria.criterionMax[i], row.criterion[i].max) << kind << level << i;
            }
        }
    }
}

TEST(StringencyPresets, SpotValuesOfTheThreeTables)
{
    using T = StringencyPresetTable;
    EXPECT_EQ(T::GetRow(0, 1).criterion[3].min, -9.4f);
    EXPECT_EQ(T::GetRow(0, 4).criterion[3].min, -10.2f);
    EXPECT_EQ(T::GetRow(0, 3).criterion[1].min, 27.0f);
    EXPECT_EQ(T::GetRow(1, 4).criterion[1].min, 10.0f);
    EXPECT_EQ(T::GetRow(2, 2).criterion[4].min, -9.5f);
    EXPECT_EQ(T::GetRow(2, 0).criterion[3].min, -12.0f);
    EXPECT_EQ(T::GetRow(2, 4).criterion[7].max, 11.0f);
    EXPECT_FALSE(T::HasRow(3, 0));
    EXPECT_FALSE(T::HasRow(0, 5));
}

class SearchCriteriaFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("vantiro-srchcrit-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        path = (folder / PSearchCriteriaFile::kFileName).string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::string path;
};

TEST_F(SearchCriteriaFileTest, SavedCriteriaLoadBackWithoutWarning)
{
    const PSearchCriteria original = SampleCriteria();
    ASSERT_EQ(PSearchCriteriaFile::Save(path, original), "");
    const PSearchCriteriaFile::Loaded loaded = PSearchCriteriaFile::Load(path);
    EXPECT_EQ(loaded.warning, "");
    ExpectSameFields(original, *loaded.criteria);
}

TEST_F(SearchCriteriaFileTest, MissingEmptyOrDamagedFileGivesDefaultsAndAWarning)
{
    const PSearchCriteria defaults = PSearchCriteria::MakeDefault();
    for (const std::string& content : {std::string("missing"), std::string(), std::string("garbage bytes")}) {
        std::filesystem::remove(path);
        if (content != "missing") {
            std::ofstream(path, std::ios::binary) << content;
        }
        const PSearchCriteriaFile::Loaded loaded = PSearchCriteriaFile::Load(path);
        EXPECT_NE(loaded.warning.find(path), std::string::npos) << content;
        ExpectSameFields(defaults, *loaded.criteria);
    }
}

TEST_F(SearchCriteriaFileTest, FailedSaveNamesTheFile)
{
    const std::string unwritable = (folder / "no-such-folder" / PSearchCriteriaFile::kFileName).string();
    const std::string message = PSearchCriteriaFile::Save(unwritable, SampleCriteria());
    EXPECT_NE(message.find(unwritable), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(unwritable));
}
