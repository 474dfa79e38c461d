/*
 * Checks that preferences come back from their binary file as they were stored, that damaged bytes
 * are refused whole, and that recent files and changed settings follow their rules. Sample gives a
 * filled record, Stored turns a record into the file's bytes, and ExpectSame compares two records.
 * The damage tests cut or patch those bytes and hand them to RestoreFromBytes, whose null result
 * means refused. The Change test works on the process-wide PAnalysisSettings, so it copies the
 * conditions first and puts them back last.
 */
#include "FakeMessages.h"
#include "StoreTestFiles.h"

#include "store/PPreferences.h"
#include "store/PPreferencesFile.h"
#include "support/FileSizeLimit.h"
#include "platform/collect/RWFile.h"
#include "primer/PAnalysisSettings.h"

#include <gtest/gtest.h>

namespace {

// The off-target background stays at its default here, so the stored bytes end with the dNTP
// concentration; the tests that count kModelFieldBytes from the end depend on that. The values
// 0x1A0A, 0x0A0D and 10 put line feed and carriage return bytes into the file.
PPreferences Sample()
{
    PPreferences preferences;
    preferences.defaultPrimerLength = 10;
    preferences.maxPairsSearched = 0x1A0A;
    preferences.nucleicAcidConcentration = 250.0;
    preferences.monovalentIonConcentration = 50.0f;
    preferences.freeMgConcentration = 1.5f;
    preferences.totalNaEquivalent = 204.9f;
    preferences.freeEnergyTemperature = 25.0f;
    preferences.reservedInts = {7, -8};
    preferences.ratingWeights = {1.7f, 0, 1.4f, 0, 1.5f, 0, 0, 1.3f};
    preferences.recentFilePaths = std::vector<std::string>{"/a/one.seq", "/b/two.pro"};
    preferences.recentFileKinds = std::vector<int>{1, 3};
    preferences.reservedTexts = {"x", "", "line\nfeed"};
    preferences.runningProcessId = 4242;
    preferences.reservedLong = -5;
    preferences.reservedShort = 0x0A0D;
    preferences.thermodynamicModel = PPreferences::kUnifiedModel;
    preferences.saltCorrection = PPreferences::kSaltOwczarzy2008;
    preferences.dntpConcentration = 0.8f;
    return preferences;
}

// Floats are compared for exact equality, since the file holds their bytes. The off-target
// background is not compared here, so its own test checks it. A field added to the format has to
// be added here too, or the round trip would not notice its loss.
void ExpectSame(const PPreferences& a, const PPreferences& b)
{
    EXPECT_EQ(a.defaultPrimerLength, b.defaultPrimerLength);
    EXPECT_EQ(a.maxPairsSearched, b.maxPairsSearched);
    EXPECT_EQ(a.nucleicAcidConcentration, b.nucleicAcidConcentration);
    EXPECT_EQ(a.monovalentIonConcentration, b.monovalentIonConcentration);
    EXPECT_EQ(a.freeMgConcentration, b.freeMgConcentration);
    EXPECT_EQ(a.totalNaEquivalent, b.totalNaEquivalent);
    EXPECT_EQ(a.freeEnergyTemperature, b.freeEnergyTemperature);
    EXPECT_EQ(a.reservedInts, b.reservedInts);
    EXPECT_EQ(a.ratingWeights, b.ratingWeights);
    EXPECT_EQ(a.recentFilePaths, b.recentFilePaths);
    EXPECT_EQ(a.recentFileKinds, b.recentFileKinds);
    EXPECT_EQ(a.reservedTexts, b.reservedTexts);
    EXPECT_EQ(a.runningProcessId, b.runningProcessId);
    EXPECT_EQ(a.reservedLong, b.reservedLong);
    EXPECT_EQ(a.reservedShort, b.reservedShort);
    EXPECT_EQ(a.thermodynamicModel, b.thermodynamicModel);
    EXPECT_EQ(a.saltCorrection, b.saltCorrection);
    EXPECT_EQ(a.dntpConcentration, b.dntpConcentration);
}

// The format version, the model, the salt correction and the dNTP concentration.
constexpr std::size_t kModelFieldBytes = 2 + 4 + 4 + 4;

std::string Stored(const PPreferences& preferences)
{
    TempFolder folder;
    std::string error;
    EXPECT_TRUE(PPreferencesFile::Store(preferences, folder.File("PREF.TBL"), error)) << error;
    return ReadWhole(folder.File("PREF.TBL"));
}

} // namespace

TEST(PPreferencesFile, RoundTripKeepsEveryFieldAndBinaryBytes)
{
    TempFolder folder;
    const PPreferences original = Sample();
    std::string error;
    ASSERT_TRUE(PPreferencesFile::Store(original, folder.File("PREF.TBL"), error)) << error;
    const auto restored = PPreferencesFile::Restore(folder.File("PREF.TBL"));
    ASSERT_NE(restored, nullptr);
    ExpectSame(*restored, original);
}

TEST(PPreferencesFile, AFileOfTheFirstFormatTakesTheModelDefaults)
{
    const std::string current = Stored(Sample());
    const std::string tail = current.substr(current.size() - kModelFieldBytes);
    // Version 2 in two bytes, model 1 and salt correction 2 in four each, then 0.8f, whose bits
    // 0x3F4CCCCD are stored low byte first. The length is passed because the text holds zero
    // bytes.
    EXPECT_EQ(tail, std::string("\x02\x00\x01\x00\x00\x00\x02\x00\x00\x00\xCD\xCC\x4C\x3F", kModelFieldBytes));
    // Without its last 14 bytes the file ends where the first format ended, before any version
    // number, and it must still open.
    const auto restored = PPreferencesFile::RestoreFromBytes(current.substr(0, current.size() - kModelFieldBytes));
    ASSERT_NE(restored, nullptr);
    PPreferences expected = Sample();
    expected.thermodynamicModel = PPreferences::kClassicModel;
    expected.saltCorrection = PPreferences::kSaltSantaLucia1998;
    expected.dntpConcentration = 0.0f;
    ExpectSame(*restored, expected);
}

TEST(PPreferencesFile, AbsentListsStayAbsent)
{
    PPreferences preferences = Sample();
    // Both lists are dropped together, because a file with paths but no kinds is refused.
    preferences.recentFilePaths.reset();
    preferences.recentFileKinds.reset();
    const auto restored = PPreferencesFile::RestoreFromBytes(Stored(preferences));
    ASSERT_NE(restored, nullptr);
    EXPECT_FALSE(restored->recentFilePaths.has_value());
    EXPECT_FALSE(restored->recentFileKinds.has_value());
}

TEST(PPreferencesFile, StoresLineFeedBytesUnchanged)
{
    const std::string bytes = Stored(Sample());
    const std::string primerLength("\x0A\x00\x00\x00", 4);
    EXPECT_NE(bytes.find(primerLength), std::string::npos);
    // reservedShort 0x0A0D is stored as 0D 0A, so the first carriage return in the file must be
    // one with a line feed right after it.
    EXPECT_EQ(bytes.find('\r'), bytes.find("\x0D\x0A"));
}

TEST(PPreferencesFile, RejectsDamagedFiles)
{
    const std::string good = Stored(Sample());
    // In order: nothing, the last byte missing, only the first 40 bytes, one byte too many, the
    // first four bytes replaced, and 200 bytes of 0xFF.
    std::vector<std::string> damaged{
        "",
        good.substr(0, good.size() - 1),
        good.substr(0, 40),
        good + "x",
        "PREF" + good.substr(4),
        std::string(200, '\xff'),
    };
    std::string otherList = good;
    otherList[good.find('\x03', 80) ] = '\x04';
    damaged.push_back(otherList);
    const std::size_t tail = good.size() - kModelFieldBytes;
    std::string laterVersion = good;
    // The low byte of the version goes from 2 to 3, a version the reader must not try to read.
    laterVersion[tail] = '\x03';
    damaged.push_back(laterVersion);
    // Leaves one byte of the two-byte version, which is neither the first format nor a complete
    // second one.
    damaged.push_back(good.substr(0, tail + 1));
    // Field 0 is the model and field 1 the salt correction. Store writes these values without
    // complaint; reading is what refuses them.
    for (const auto& [field, value] : {std::pair{0, 2}, std::pair{1, 3}, std::pair{0, -1}}) {
        PPreferences unknown = Sample();
        (field == 0 ? unknown.thermodynamicModel : unknown.saltCorrection) = value;
        damaged.push_back(Stored(unknown));
    }
    PPreferences negative = Sample();
    negative.dntpConcentration = -0.1f;
    damaged.push_back(Stored(negative));
    for (std::size_t i = 0; i < damaged.size(); ++i)
        EXPECT_EQ(PPreferencesFile::RestoreFromBytes(damaged[i]), nullptr) << "case " << i;
}

TEST(PPreferencesFile, RejectsRecentFileListsOfDifferentLength)
{
    PPreferences preferences = Sample();
    // Two paths against one kind, and below two paths against none: each path needs its kind, so
    // both are refused.
    preferences.recentFileKinds = std::vector<int>{1};
    EXPECT_EQ(PPreferencesFile::RestoreFromBytes(Stored(preferences)), nullptr);
    preferences.recentFileKinds.reset();
    EXPECT_EQ(PPreferencesFile::RestoreFromBytes(Stored(preferences)), nullptr);
}

TEST(PPreferencesFile, MissingFileGivesNothing)
{
    TempFolder folder;
    EXPECT_EQ(PPreferencesFile::Restore(folder.File("PREF.TBL")), nullptr);
    folder.Write("PREF.TBL", "");
    EXPECT_EQ(PPreferencesFile::Restore(folder.File("PREF.TBL")), nullptr);
}

TEST(PPreferencesFile, AFailedWriteLeavesTheOldFile)
{
    TempFolder folder;
    const std::string path = folder.Write("PREF.TBL", "old contents");
    std::string error;
    bool written = true;
    {
        // The limit lives only in this block, so it has ended before the old file is read back and
        // checked.
        FileSizeLimit diskFull;
        written = PPreferencesFile::Store(Sample(), path, error);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    // Store must not cut the old file short before the new bytes are written, or a full disk would
    // cost the user the old settings.
    EXPECT_EQ(ReadWhole(path), "old contents");
}

TEST(PPreferencesFile, AWriteIntoAMissingFolderFails)
{
    TempFolder folder;
    // A plain file stands where the folder should be, so no file can be made below it.
    const std::string notAFolder = folder.Write("data", "a file");
    std::string error;
    EXPECT_FALSE(PPreferencesFile::Store(Sample(), notAFolder + "/PREF.TBL", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadWhole(notAFolder), "a file");
}

TEST(PPreferences, RecentFilesKeepTheFourNewest)
{
    FakeMessages messages;
    PPreferences preferences;
    // The list runs from oldest to newest, so the fifth path pushes /1 out. Adding /3 again moves
    // it to the end with its new kind 3 and does not list it twice.
    for (const char* path : {"/1", "/2", "/3", "/4", "/5"})
        preferences.AddRecentFile(path, 1, messages);
    EXPECT_EQ(*preferences.recentFilePaths, (std::vector<std::string>{"/2", "/3", "/4", "/5"}));
    preferences.AddRecentFile("/3", 3, messages);
    EXPECT_EQ(*preferences.recentFilePaths, (std::vector<std::string>{"/2", "/4", "/5", "/3"}));
    EXPECT_EQ(*preferences.recentFileKinds, (std::vector<int>{1, 1, 1, 3}));
    preferences.AddRecentFile("/2", 1, messages);
    preferences.AddRecentFile("/A", 1, messages);
    // From /2 /4 /5 /3, adding /2 gives /4 /5 /3 /2, then /A drops /4 and /a drops /5. Paths that
    // differ only in case are two files.
    preferences.AddRecentFile("/a", 1, messages);
    EXPECT_EQ(*preferences.recentFilePaths, (std::vector<std::string>{"/3", "/2", "/A", "/a"}));
    EXPECT_TRUE(messages.posted.empty());
}

TEST(PPreferences, NotesAKindListLongerThanFour)
{
    FakeMessages messages;
    PPreferences preferences;
    preferences.recentFilePaths = std::vector<std::string>{"/1", "/2", "/3", "/4", "/5"};
    preferences.recentFileKinds = std::vector<int>{1, 1, 1, 1, 1};
    // The lists already hold five entries, one more than they should. That posts the note once,
    // and the new file is still added at the end.
    preferences.AddRecentFile("/6", 3, messages);
    EXPECT_EQ(messages.posted, std::vector<std::string>{"note: filetypes entry is more than 4"});
    EXPECT_EQ(preferences.recentFilePaths->back(), "/6");
}

TEST(PPreferences, ChangeCopiesSettingsButNotRecentFilesAndSetsConditions)
{
    const AnalysisConditions before = PAnalysisSettings::Current().GetConditions();
    PPreferences target;
    target.recentFilePaths = std::vector<std::string>{"/kept"};
    target.recentFileKinds = std::vector<int>{1};
    PPreferences source = Sample();
    source.ratingWeights[7] = 2.25f;
    EXPECT_TRUE(target.Change(140, source));
    EXPECT_EQ(target.defaultPrimerLength, 10);
    EXPECT_EQ(target.runningProcessId, 4242u);
    EXPECT_EQ(target.reservedTexts, source.reservedTexts);
    EXPECT_EQ(*target.recentFilePaths, std::vector<std::string>{"/kept"});
    const AnalysisConditions& conditions = PAnalysisSettings::Current().GetConditions();
    // 250 becomes 2.5e-10, a factor of 1e-12; 204.9 becomes 0.2049, a factor of 1e-3; and 25
    // degrees become 298.15 kelvin by adding 273.15.
    EXPECT_FLOAT_EQ(conditions.nucleicAcidMolar, 2.5e-10f);
    EXPECT_FLOAT_EQ(conditions.monovalentIonMolar, 0.2049f);
    EXPECT_FLOAT_EQ(conditions.freeEnergyKelvin, 298.15f);
    EXPECT_FLOAT_EQ(PAnalysisSettings::Current().GetCrossDimerWeight(), 2.25f);
    EXPECT_EQ(conditions.model, ThermodynamicModel::unified);
    EXPECT_EQ(conditions.saltCorrection, SaltCorrection::owczarzy2008);
    EXPECT_DOUBLE_EQ(conditions.monovalentMolar, 0.05);
    EXPECT_DOUBLE_EQ(conditions.magnesiumMolar, 0.0015);
    EXPECT_NEAR(conditions.dntpMolar, 0.0008, 1e-10);

    // Changing a record from itself must succeed and keep its values.
    EXPECT_TRUE(target.Change(140, target));
    EXPECT_EQ(target.defaultPrimerLength, 10);
    PAnalysisSettings::Current().SetConditions(before);
}

TEST(PPreferencesFile, TheDefaultBackgroundFollowsTheModelFieldsOnlyWhenSet)
{
    PPreferences withBackground = Sample();
    withBackground.offTargetDefault.files = {"/genomes/ecoli.fa"};
    withBackground.offTargetDefault.action = POffTargetSettings::kRateDown;
    // Without files no background block is written at all, so these bytes are the exact beginning
    // of the longer file.
    const std::string plain = Stored(Sample());
    const std::string bytes = Stored(withBackground);
    // "OFFT", one path of 17 bytes, then 3000, 3, 2 and 2.
    EXPECT_EQ(bytes, plain + std::string("OFFT\x01\x00\x00\x00\x11\x00\x00\x00", 12) + "/genomes/ecoli.fa" +
                         std::string("\xB8\x0B\x00\x00\x03\x00\x00\x00\x02\x00\x00\x00\x02\x00\x00\x00", 16));
    const auto restored = PPreferencesFile::RestoreFromBytes(bytes);
    ASSERT_NE(restored, nullptr);
    ExpectSame(*restored, withBackground);
    EXPECT_EQ(restored->offTargetDefault, withBackground.offTargetDefault);
    EXPECT_EQ(PPreferencesFile::RestoreFromBytes(plain)->offTargetDefault, POffTargetSettings{});
    // Cut inside its last number, the block is damaged, and the whole file is refused rather than
    // read without its background.
    EXPECT_EQ(PPreferencesFile::RestoreFromBytes(bytes.substr(0, bytes.size() - 2)), nullptr);
}
