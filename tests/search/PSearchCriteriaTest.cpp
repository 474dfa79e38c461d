/*
 * Checks how search criteria are written, read back, range-checked and filled from stringency
 * presets. The record tests pass criteria through Stored and Restored, an in-memory file, patching
 * bytes in between to imitate damage; offsets are taken from the end because framing precedes the
 * fixed body. Integer fields out of range make reading fail, while finite float bounds are pulled
 * back into range. The later tests use real files: the record comes first, then optional structure
 * limits tagged STRU, then an optional background tagged OFFT, and a file that fails to load
 * yields defaults with a warning.
 */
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
#include <iterator>
#include <vector>

namespace {

// Kind, type, mode, stringency and lengths differ from the defaults, so a member lost in saving or
// loading shows up. The bounds have to stay inside their field ranges, or reading would alter them
// and the round trips would fail.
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
    // Inside the ranges of the bound fields; the GC clamp and repeats/runs maxima have no field.
    const float minima[] = {40.5f, 35.25f, 2, -9.5f, -8.25f, 4, 5, 7};
    const float maxima[] = {65.75f, 70.5f, 30.5f, -5.25f, -1.5f, 42, 6, 9};
    for (int i = 0; i < PSearchCriteria::kCriteria; ++i) {
        // Gives -1, 0, -3, 0, -5, 0, -7, 0: the negative switches show whether the sign survives
        // widening to 32 bits in the file, and neighbours differ so that a shifted index is
        // noticed.
        criteria.useCriterion[i] = static_cast<int16_t>(i % 2 == 0 ? -i - 1 : 0);
        criteria.criterionMin[i] = minima[i];
        criteria.criterionMax[i] = maxima[i];
    }
    return criteria;
}

// Returns the record alone, framing and body, without the structure limits or background that
// PSearchCriteriaFile::Save appends, so the file tests can build their expected bytes from it.
std::string Stored(const PSearchCriteria& criteria)
{
    RWFile file = RWFile::fromMemory({});
    criteria.recursiveSaveOn(file);
    return file.bytes();
}

// The caller owns the object returned. Damaged bytes make the read throw RWExternalErr, so tests
// that expect this wrap the call in delete: should no exception come, the object is freed instead
// of leaking.
PSearchCriteria* Restored(const std::string& bytes)
{
    RWFile file = RWFile::fromMemory(bytes);
    PSearchCriteria* restored = nullptr;
    file >> restored;
    return restored;
}

// Compares the members of the fixed record. structureLimits and offTarget are not compared here,
// so tests that set them need their own checks.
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
    // Copies four bytes instead of casting the pointer, so the offset needs no alignment; the
    // value is read in the host's byte order.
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
    // The bounds start after seven integers and eight switches, (7 + 8) * 4 = 60, and lie as min,
    // max pairs of eight bytes. Criterion 7 therefore has its minimum at 116 and its maximum at
    // 120.
    EXPECT_EQ(floatAt(60), 40.5f);
    EXPECT_EQ(floatAt(64), 65.75f);
    EXPECT_EQ(floatAt(60 + 8 * 7), 7.0f);
    EXPECT_EQ(floatAt(60 + 8 * 7 + 4), 9.0f);
}

TEST(SearchCriteriaRecord, SwitchKeepsTheLow16BitsOfWhatTheFileHolds)
{
    std::string bytes = Stored(SampleCriteria());
    // As a 32-bit number this is 196610, but the member holds 16 bits, so 2 is left. The patch
    // goes to offset 28 + 4, the second switch.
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

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// type; without it a failing case would be shown as raw bytes.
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

// The lengths at 16 and 20 depend on each other: 80 + 2 passes the limit of 70 letters, whereas a
// tolerance of 15 fails for another reason, since 20 + 15 is just 35. INT32_MAX as tolerance would
// overflow a plain 32-bit sum with the length 20, so the range check must not depend on that sum.
INSTANTIATE_TEST_SUITE_P(Fields, SearchCriteriaDamage,
                         testing::Values(DamagedField{0, 3}, DamagedField{0, -1}, DamagedField{4, 7},
                                         DamagedField{8, 2}, DamagedField{24, 6}, DamagedField{24, -1},
                                         DamagedField{16, 80}, DamagedField{20, -1}, DamagedField{20, 15},
                                         DamagedField{20, INT32_MAX}, DamagedField{20, INT32_MIN},
                                         DamagedField{24, INT32_MAX}));

TEST(SearchCriteriaRecord, NotANumberBoundIsADamagedFile)
{
    std::string bytes = Stored(PSearchCriteria::MakeDefault());
    // A quiet NaN compares false with both ends of a range, so clamping by comparison could let it
    // through; it has to be refused, not replaced. The last four bytes of the body hold the
    // maximum of the last criterion.
    const uint32_t nan = 0x7FC00000u;
    std::memcpy(bytes.data() + bytes.size() - 4, &nan, 4);
    EXPECT_THROW(delete Restored(bytes), RWExternalErr);
}

struct RestoredBound {
    int criterion;
    bool maximum;
    float stored;
    float restored;
};

void PrintTo(const RestoredBound& c, std::ostream* os)
{
    *os << "criterion " << c.criterion << (c.maximum ? " max " : " min ") << c.stored;
}

class RestoredBounds : public testing::TestWithParam<RestoredBound> {};

TEST_P(RestoredBounds, StayInsideTheRangeOfTheirField)
{
    const RestoredBound c = GetParam();
    // One bound is changed and the rest are not compared, because the defaults do not all survive
    // reading: the Tm minimum of -6, for one, comes back as 0.
    PSearchCriteria original = PSearchCriteria::MakeDefault();
    (c.maximum ? original.criterionMax : original.criterionMin)[c.criterion] = c.stored;
    std::unique_ptr<PSearchCriteria> restored(Restored(Stored(original)));
    ASSERT_TRUE(restored);
    // A value beyond an end takes that end and one on it stays: a GC maximum of 100.5 comes back
    // as 100, and 100 as 100. Nothing is thrown, unlike for an integer field out of range.
    EXPECT_EQ((c.maximum ? restored->criterionMax : restored->criterionMin)[c.criterion], c.restored);
}

using C = PSearchCriteria;

// Tm, GC and the degeneracy share take 0 to 100; the 3' end and the clamp -13 to 0; the
// degenerate bases 1 to 6; the run and the dimer bonds 3 to 6; the consecutive bonds 3 to 8;
// false priming 5 to 14. The clamp and run maxima have no field and are kept.
INSTANTIATE_TEST_SUITE_P(
    Fields, RestoredBounds,
    testing::Values(RestoredBound{C::kGc, false, 7.4e20f, 100}, RestoredBound{C::kGc, false, -0.5f, 0},
                    RestoredBound{C::kGc, true, 100, 100}, RestoredBound{C::kGc, true, 100.5f, 100},
                    RestoredBound{C::kTm, false, -6, 0}, RestoredBound{C::kTm, true, 0, 0},
                    RestoredBound{C::kTm, true, 1e30f, 100}, RestoredBound{C::kDegeneracy, true, 101, 100},
                    RestoredBound{C::kDegeneracy, false, 0, 1}, RestoredBound{C::kDegeneracy, false, 1, 1},
                    RestoredBound{C::kDegeneracy, false, 6, 6}, RestoredBound{C::kDegeneracy, false, 7, 6},
                    RestoredBound{C::kEndStability, false, -13, -13}, RestoredBound{C::kEndStability, false, -13.5f, -13},
                    RestoredBound{C::kEndStability, true, 0.5f, 0}, RestoredBound{C::kGcClamp, false, -1e20f, -13},
                    RestoredBound{C::kGcClamp, false, 2, 0}, RestoredBound{C::kGcClamp, true, 42, 42},
                    RestoredBound{C::kRepeatsRuns, false, 2, 3}, RestoredBound{C::kRepeatsRuns, false, 3, 3},
                    RestoredBound{C::kRepeatsRuns, false, 7, 6}, RestoredBound{C::kRepeatsRuns, true, -42, -42},
                    RestoredBound{C::kDimerHairpin, false, 2.5f, 3}, RestoredBound{C::kDimerHairpin, false, 6.5f, 6},
                    RestoredBound{C::kDimerHairpin, true, 8, 8}, RestoredBound{C::kDimerHairpin, true, 9, 8},
                    RestoredBound{C::kDimerHairpin, true, 2, 3}, RestoredBound{C::kFalsePriming, false, 4, 5},
                    RestoredBound{C::kFalsePriming, false, 5, 5}, RestoredBound{C::kFalsePriming, true, 14, 14},
                    RestoredBound{C::kFalsePriming, true, 15, 14}, RestoredBound{C::kFalsePriming, true, -1e9f, 5}));

TEST(SearchCriteriaRecord, BytesAfterTheRecordMakeADamagedFile)
{
    const std::string bytes = Stored(PSearchCriteria::MakeDefault());
    // The count form of the constructor is needed for the zero byte, since a string made from a
    // literal would stop before it. The third case appends a complete second record, so even
    // well-formed data after the first is refused.
    for (const std::string& trailing : {std::string(1, '\0'), std::string("x"), bytes}) {
        RWFile file = RWFile::fromMemory(bytes + trailing);
        EXPECT_EQ(PSearchCriteriaFile::Restore(file), nullptr) << trailing.size() << " bytes after the record";
    }
    RWFile whole = RWFile::fromMemory(bytes);
    EXPECT_NE(PSearchCriteriaFile::Restore(whole), nullptr);
}

TEST(SearchCriteriaRecord, TruncatedFileIsDamaged)
{
    const std::string bytes = Stored(PSearchCriteria::MakeDefault());
    // Dropping three bytes leaves one byte of the last float, so nearly the whole body can be read
    // before the data runs out.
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
    // The default Tm bound is an offset from a reference temperature, not a temperature: -6 equals
    // the minimum of kind 0, level 0, which gives 54 at a reference of 60. HasValidFields accepts
    // it although reading a record raises it to 0.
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
    // Kind 0 at level 3 has a GC minimum of 27, so the 33 still found above shows that reading
    // does not apply the stored level. It takes this explicit call to replace the ranges.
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
    // Kind 0, level 0 at 97 gives 97 - 6 = 91 and 97 + 6 = 103, capped at 100. The cap covers the
    // minimum too: kind 2, level 0 at 95 gives 105, so both ends become 100.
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
    // The sample's bounds, such as a Tm minimum of 40.5, come from no preset, so a range that was
    // overwritten would differ.
    const PSearchCriteria original = SampleCriteria();
    PSearchCriteria criteria = original;
    criteria.ApplyStringencyAt(PSearchCriteria::kManualStringency, 60.0f);
    ExpectSameFields(original, criteria);
}

// The presets as published: by kind and level, the (min, max) of Tm offsets, GC%, degeneracy,
// 3' end stability, GC clamp, repeats/runs, dimer/hairpin and false priming.
struct PresetRow {
    int32_t searchFor;
    int32_t level;
    float bounds[PSearchCriteria::kCriteria][2];
};

// For kinds 1 and 2 the Tm maximum of 0 is not added to the reference: the range runs up to 100
// there. The repeats/runs maximum of 0 is compared as it stands, although it lies below its
// minimum.
constexpr PresetRow kPublishedPresets[] = {
    {0, 0, {{-6, 6}, {40, 60}, {1, 20}, {-9, -6.5f}, {-10, 0}, {3, 0}, {3, 4}, {6, 8}}},
    {0, 1, {{-8, 10}, {35, 65}, {2, 30}, {-9.4f, -5.5f}, {-9, 0}, {4, 0}, {4, 5}, {7, 9}}},
    {0, 2, {{-10, 15}, {30, 70}, {2, 35}, {-9.6f, -4.8f}, {-8.5f, 0}, {5, 0}, {4, 6}, {7, 9}}},
    {0, 3, {{-12, 20}, {27, 73}, {3, 40}, {-10, -4.8f}, {-8, 0}, {5, 0}, {5, 7}, {8, 10}}},
    {0, 4, {{-15, 25}, {25, 75}, {4, 45}, {-10.2f, -4.8f}, {-7, 0}, {6, 0}, {6, 8}, {9, 11}}},
    {1, 0, {{4, 0}, {50, 100}, {1, 20}, {-9, -6.5f}, {-10, 0}, {3, 0}, {3, 4}, {6, 8}}},
    {1, 1, {{0, 0}, {40, 100}, {2, 30}, {-9.4f, -5.5f}, {-9, 0}, {4, 0}, {4, 5}, {7, 9}}},
    {1, 2, {{-4, 0}, {30, 100}, {2, 35}, {-9.6f, -4.8f}, {-8.5f, 0}, {5, 0}, {4, 6}, {7, 9}}},
    {1, 3, {{-6, 0}, {20, 100}, {3, 40}, {-10, -4.8f}, {-8, 0}, {5, 0}, {5, 7}, {8, 10}}},
    {1, 4, {{-15, 0}, {10, 100}, {4, 45}, {-10.2f, -4.8f}, {-7, 0}, {6, 0}, {6, 8}, {9, 11}}},
    {2, 0, {{10, 0}, {50, 100}, {1, 20}, {-12, 0}, {-11, 0}, {3, 0}, {3, 4}, {6, 8}}},
    {2, 1, {{4, 0}, {40, 100}, {2, 30}, {-12, 0}, {-10, 0}, {4, 0}, {4, 5}, {7, 9}}},
    {2, 2, {{0, 0}, {30, 100}, {2, 35}, {-12, 0}, {-9.5f, 0}, {5, 0}, {4, 6}, {7, 9}}},
    {2, 3, {{-6, 0}, {20, 100}, {3, 40}, {-12, 0}, {-8, 0}, {5, 0}, {5, 7}, {8, 10}}},
    {2, 4, {{-15, 0}, {10, 100}, {4, 45}, {-12, 0}, {-7, 0}, {6, 0}, {6, 8}, {9, 11}}},
};

void PrintTo(const PresetRow& row, std::ostream* os)
{
    *os << "kind " << row.searchFor << " level " << row.level;
}

class StringencyPresetRows : public testing::TestWithParam<PresetRow> {};

TEST_P(StringencyPresetRows, EveryBoundIsThePublishedOne)
{
    const PresetRow& row = GetParam();
    // At 50 the Tm sums stay below the cap of 100, the largest being 50 + 25 = 75, so a wrong
    // offset cannot hide behind it.
    constexpr float kReferenceTm = 50.0f;
    PSearchCriteria criteria = SampleCriteria();
    criteria.searchFor = row.searchFor;
    criteria.ApplyStringencyAt(row.level, kReferenceTm);
    EXPECT_EQ(criteria.criterionMin[PSearchCriteria::kTm], kReferenceTm + row.bounds[PSearchCriteria::kTm][0]);
    const float tmMax = row.searchFor == PSearchCriteria::kPcrPrimers ? kReferenceTm + row.bounds[PSearchCriteria::kTm][1]
                                                                       : 100.0f;
    EXPECT_EQ(criteria.criterionMax[PSearchCriteria::kTm], tmMax);
    // Starts after Tm, whose bounds depend on the reference and were checked above; the others are
    // taken from the preset unchanged.
    for (int i = PSearchCriteria::kGc; i < PSearchCriteria::kCriteria; ++i) {
        EXPECT_EQ(criteria.criterionMin[i], row.bounds[i][0]) << "criterion " << i;
        EXPECT_EQ(criteria.criterionMax[i], row.bounds[i][1]) << "criterion " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Published, StringencyPresetRows, testing::ValuesIn(kPublishedPresets));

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

// Gives the running test a folder under the system's temporary directory, with the test's name in
// it, and removes it with its contents afterwards. Tests can therefore write, damage or delete the
// file at path without disturbing one another.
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
        // The word is a marker, not content: the file was removed just above and stays absent. The
        // temporary stream below is destroyed at the end of its statement, so the bytes are
        // written out before Load opens the file.
        if (content != "missing") {
            std::ofstream(path, std::ios::binary) << content;
        }
        const PSearchCriteriaFile::Loaded loaded = PSearchCriteriaFile::Load(path);
        EXPECT_NE(loaded.warning.find(path), std::string::npos) << content;
        // The fallback does not pass through a record, so its Tm minimum is still -6 and not the 0
        // that reading would make of it.
        ExpectSameFields(defaults, *loaded.criteria);
    }
}

TEST_F(SearchCriteriaFileTest, FailedSaveNamesTheFile)
{
    // The parent folder does not exist and Save does not create it, so the write fails without any
    // change of permissions.
    const std::string unwritable = (folder / "no-such-folder" / PSearchCriteriaFile::kFileName).string();
    const std::string message = PSearchCriteriaFile::Save(unwritable, SampleCriteria());
    EXPECT_NE(message.find(unwritable), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(unwritable));
}

TEST(SearchCriteriaRecord, TheSearchKeepsPrimersToSeventyLetters)
{
    PSearchCriteria criteria = PSearchCriteria::MakeDefault();
    criteria.primerLength = 69;
    criteria.lengthTolerance = 1;
    // The limit is on length plus tolerance, the longest primer the search may try: 69 + 1 = 70
    // passes and 69 + 2 = 71 does not. Reading a record enforces the same limit.
    EXPECT_TRUE(criteria.HasValidFields());
    criteria.lengthTolerance = 2;
    EXPECT_FALSE(criteria.HasValidFields()) << "71 letters";
    EXPECT_THROW(delete Restored(Stored(criteria)), RWExternalErr);
}

namespace {

// Spells a number as four bytes, lowest first, whatever the host's byte order: 5000 is 0x1388 and
// becomes 88 13 00 00. The argument is unsigned, so the last shift brings in no sign bits.
std::string LittleEndian(uint32_t value)
{
    return {char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF), char(value >> 24)};
}

// The two paths have different lengths, 13 and 16 characters, so a mixed-up length prefix would be
// noticed.
POffTargetSettings HostBackground()
{
    POffTargetSettings settings;
    settings.files = {"/data/host.fa", "/data/plasmid.gb"};
    settings.maxProductLength = 5000;
    settings.maxMismatches = 2;
    settings.threePrimeExact = 3;
    settings.action = POffTargetSettings::kDrop;
    return settings;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(SearchCriteriaFileTest, TheBackgroundFollowsTheRecordAndLoadsBack)
{
    PSearchCriteria original = SampleCriteria();
    original.offTarget = HostBackground();
    ASSERT_EQ(PSearchCriteriaFile::Save(path, original), "");
    // After the tag come the number of files, a length before each path, then maxProductLength,
    // maxMismatches, threePrimeExact and the action, where kDrop is stored as 1.
    const std::string tail = std::string("OFFT") + LittleEndian(2) + LittleEndian(13) + "/data/host.fa" +
                             LittleEndian(16) + "/data/plasmid.gb" + LittleEndian(5000) + LittleEndian(2) +
                             LittleEndian(3) + LittleEndian(1);
    EXPECT_EQ(ReadBytes(path), Stored(original) + tail);
    const PSearchCriteriaFile::Loaded loaded = PSearchCriteriaFile::Load(path);
    EXPECT_EQ(loaded.warning, "");
    ExpectSameFields(original, *loaded.criteria);
    EXPECT_EQ(loaded.criteria->offTarget, HostBackground());
}

TEST_F(SearchCriteriaFileTest, AFileWithoutABackgroundTakesTheDefaultGiven)
{
    const PSearchCriteria original = SampleCriteria();
    ASSERT_EQ(PSearchCriteriaFile::Save(path, original), "");
    // Without a background the file is the record alone, as before.
    EXPECT_EQ(ReadBytes(path), Stored(original));
    // The second argument fills in for a background the file lacks. It is no error to lack one, so
    // the warning stays empty.
    const PSearchCriteriaFile::Loaded loaded = PSearchCriteriaFile::Load(path, HostBackground());
    EXPECT_EQ(loaded.warning, "");
    EXPECT_EQ(loaded.criteria->offTarget, HostBackground());
    std::filesystem::remove(path);
    EXPECT_EQ(PSearchCriteriaFile::Load(path, HostBackground()).criteria->offTarget, HostBackground());
}

TEST_F(SearchCriteriaFileTest, ABackgroundOutOfRangeOrCutShortMakesADamagedFile)
{
    PSearchCriteria original = SampleCriteria();
    original.offTarget = HostBackground();
    ASSERT_EQ(PSearchCriteriaFile::Save(path, original), "");
    const std::string good = ReadBytes(path);
    // The last four fields take four bytes each, so the action starts 4 bytes from the end and the
    // longest product 16. From there, product + 4 is the mismatches and product + 8 is
    // threePrimeExact.
    const std::size_t action = good.size() - 4;
    const std::size_t product = good.size() - 16;
    std::vector<std::string> damaged = {good.substr(0, good.size() - 1), good + "x",
                                        good.substr(0, action) + LittleEndian(3),
                                        good.substr(0, product) + LittleEndian(0) + good.substr(product + 4),
                                        good.substr(0, product) + LittleEndian(1000000001) + good.substr(product + 4),
                                        good.substr(0, product + 4) + LittleEndian(65) + good.substr(product + 8)};
    damaged.push_back(good);
    // The tag starts right after the record, so this spoils its first letter: an unknown tag
    // counts as damage and is not skipped.
    damaged.back()[Stored(original).size()] = 'X';
    for (const std::string& bytes : damaged) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_NE(PSearchCriteriaFile::Load(path).warning, "") << bytes.size();
    }
    // The limits themselves are kept: the longest product 10^9, 64 mismatches.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << good.substr(0, product) + LittleEndian(1000000000) + LittleEndian(64) + good.substr(product + 8);
    // Accepting these shows that the refusals above come from 10^9 + 1 and 65, not from the way
    // the bytes were spliced.
    EXPECT_EQ(PSearchCriteriaFile::Load(path).warning, "");
}

namespace {

// A hairpin or self dimer under -7.5 kcal/mol, or melting within 12 degrees of the primer, fails.
PStructureLimits TightStructureLimits()
{
    // Both switches and both limits differ from what a file without this section reads as (off, -9
    // and 10), so a lost field is seen.
    PStructureLimits limits;
    limits.useFreeEnergy = true;
    limits.leastFreeEnergy = -7.5f;
    limits.useTmMargin = true;
    limits.tmMargin = 12.0f;
    return limits;
}

// -7.5f is 0xC0F00000 and 12.0f is 0x41400000 in IEEE 754 single precision.
const std::string kTightLimitsBytes =
    std::string("STRU") + '\1' + LittleEndian(0xC0F00000u) + '\1' + LittleEndian(0x41400000u);

}  // namespace

TEST_F(SearchCriteriaFileTest, StructureLimitsStandBetweenTheRecordAndTheBackgroundAndLoadBack)
{
    PSearchCriteria original = SampleCriteria();
    original.structureLimits = TightStructureLimits();
    original.offTarget = HostBackground();
    ASSERT_EQ(PSearchCriteriaFile::Save(path, original), "");
    const std::string background = std::string("OFFT") + LittleEndian(2) + LittleEndian(13) + "/data/host.fa" +
                                   LittleEndian(16) + "/data/plasmid.gb" + LittleEndian(5000) + LittleEndian(2) +
                                   LittleEndian(3) + LittleEndian(1);
    EXPECT_EQ(ReadBytes(path), Stored(original) + kTightLimitsBytes + background);
    const PSearchCriteriaFile::Loaded loaded = PSearchCriteriaFile::Load(path);
    EXPECT_EQ(loaded.warning, "");
    EXPECT_EQ(loaded.criteria->structureLimits, TightStructureLimits());
    EXPECT_EQ(loaded.criteria->offTarget, HostBackground());

    // Without a background the limits end the file.
    original.offTarget = {};
    // Saving to the same path again must also drop the old, longer contents; leftover background
    // bytes would break the comparison below.
    ASSERT_EQ(PSearchCriteriaFile::Save(path, original), "");
    EXPECT_EQ(ReadBytes(path), Stored(original) + kTightLimitsBytes);
    EXPECT_EQ(PSearchCriteriaFile::Load(path).criteria->structureLimits, TightStructureLimits());
}

TEST_F(SearchCriteriaFileTest, AFileWithoutStructureLimitsReadsWithThemOff)
{
    // The file an earlier program wrote: the record alone.
    std::ofstream(path, std::ios::binary) << Stored(SampleCriteria());
    const PSearchCriteriaFile::Loaded loaded = PSearchCriteriaFile::Load(path);
    EXPECT_EQ(loaded.warning, "");
    EXPECT_FALSE(loaded.criteria->structureLimits.useFreeEnergy);
    EXPECT_FALSE(loaded.criteria->structureLimits.useTmMargin);
    EXPECT_EQ(loaded.criteria->structureLimits.leastFreeEnergy, -9.0f);
    EXPECT_EQ(loaded.criteria->structureLimits.tmMargin, 10.0f);
    // Limits off at their first values add nothing to the file.
    ASSERT_EQ(PSearchCriteriaFile::Save(path, *loaded.criteria), "");
    EXPECT_EQ(ReadBytes(path), Stored(SampleCriteria()));
}

TEST_F(SearchCriteriaFileTest, StructureLimitsOutOfRangeOrCutShortMakeADamagedFile)
{
    const std::string record = Stored(SampleCriteria());
    // The margin switch is fixed at 0, so the cases with a margin of 100.5 or -1 show that the
    // margin's range is checked even while its switch is off. Adding the zero as a char keeps the
    // byte, which an appended string literal would lose.
    const auto limits = [](char freeEnergySwitch, uint32_t freeEnergy, uint32_t margin) {
        return std::string("STRU") + freeEnergySwitch + LittleEndian(freeEnergy) + '\0' + LittleEndian(margin);
    };
    // -50.0f 0xC2480000, -50.5f 0xC24A0000, 0.5f 0x3F000000, 0.0f 0, 100.0f 0x42C80000,
    // 100.5f 0x42C90000, -1.0f 0xBF800000.
    const std::string damaged[] = {record + kTightLimitsBytes.substr(0, kTightLimitsBytes.size() - 1),
                                   record + limits('\2', 0xC0F00000u, 0x41400000u),
                                   record + limits('\1', 0xC24A0000u, 0x41400000u),
                                   record + limits('\1', 0x3F000000u, 0x41400000u),
                                   record + limits('\1', 0xC0F00000u, 0x42C90000u),
                                   record + limits('\1', 0xC0F00000u, 0xBF800000u),
                                   record + limits('\1', 0x7FC00000u, 0x41400000u)};
    // The cases in order: a section one byte short, a switch of 2, free energies of -50.5 and 0.5,
    // margins of 100.5 and -1, and a NaN free energy, which a plain comparison with the ends could
    // miss.
    for (const std::string& bytes : damaged) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_NE(PSearchCriteriaFile::Load(path).warning, "") << bytes.size() - record.size();
    }
    // The ends of the ranges are kept: -50 kcal/mol and 0, a margin of 0 and of 100 degrees.
    for (const std::string& bytes : {record + limits('\1', 0xC2480000u, 0), record + limits('\1', 0, 0x42C80000u)}) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(PSearchCriteriaFile::Load(path).warning, "");
    }
}
