#include "support/InjectedWriteFailure.h"
#include "support/TemporaryFolder.h"

#include "database/POrderFormFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using File = POrderFormFile;

File::Texts FilledForm()
{
    return {"Synthesis Order Form", "Lab 4\nBiology Dept.\n12 Elm Road", "555-0101", "555-0102", "lab4@example.org",
            "Accounts\nMain Building",  "555-0201", "555-0202", "pay@example.org", "4711",
            "Deliver dry.\nCall before shipping."};
}

std::string Record(const std::string& text)
{
    const auto length = static_cast<std::uint32_t>(text.size());
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((length >> shift) & 0xFF);
    return bytes + text;
}

TEST(OrderFormFileTest, WritingAndReadingGivesBackTheElevenTextsWithTheirLineBreaks)
{
    TemporaryFolder folder;
    const std::string path = folder.PathOf("order.ord");
    std::string error;
    ASSERT_TRUE(File::Write(path, FilledForm(), error)) << error;

    const File::Loaded loaded = File::Read(path);
    ASSERT_TRUE(loaded.texts.has_value()) << loaded.error;
    EXPECT_EQ(*loaded.texts, FilledForm());
    // Each record is a 32-bit little-endian length and the bytes, with nothing around them.
    std::string expected;
    for (const std::string& text : FilledForm())
        expected += Record(text);
    EXPECT_EQ(TemporaryFolder::ReadAll(path), expected);
}

TEST(OrderFormFileTest, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    TemporaryFolder folder;
    const std::string path = folder.PathOf("order.ord");
    TemporaryFolder::WriteAll(path, "old");
    std::string error;
    {
        InjectedWriteFailure full(ENOSPC);
        EXPECT_FALSE(File::Write(path, FilledForm(), error));
    }
    EXPECT_NE(error.find("order.ord"), std::string::npos) << error;
    EXPECT_EQ(TemporaryFolder::ReadAll(path), "old");
}

TEST(OrderFormFileTest, DamagedFilesAreRefusedByName)
{
    std::string whole;
    for (const std::string& text : FilledForm())
        whole += Record(text);
    std::string tenRecords;
    for (int field = 0; field < 10; ++field)
        tenRecords += Record(FilledForm()[field]);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"ten records", tenRecords},
        {"a length past the end", tenRecords + Record("abc").substr(0, 6)},
        {"a huge length", tenRecords + std::string("\xff\xff\xff\x7f", 4)},
        {"bytes after the last record", whole + "x"},
        {"a title over its 35 characters", Record(std::string(36, 'T')) + whole.substr(Record(FilledForm()[0]).size())},
        {"a truncated length word", tenRecords + std::string("\x03\x00", 2)},
    };
    TemporaryFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.PathOf("damaged.ord");
        TemporaryFolder::WriteAll(path, c.bytes);
        const File::Loaded loaded = File::Read(path);
        EXPECT_FALSE(loaded.texts.has_value()) << c.what;
        EXPECT_EQ(loaded.error, "damaged.ord is not a Synthesis Form file or is corrupt.") << c.what;
    }
    EXPECT_FALSE(File::Read(folder.PathOf("missing.ord")).texts.has_value());
}

// Characters of two bytes count as one: a title of 35 characters with two of them is 37 bytes.
TEST(OrderFormFileTest, TextsOutsideAsciiAtTheirLimitsAreReadAndOneMoreIsRefused)
{
    const std::size_t limits[] = {35, 100, 20, 20, 40, 100, 20, 20, 40, 20, 206};
    File::Texts texts;
    for (std::size_t field = 0; field < File::kFieldCount; ++field)
        texts[field] = "\xC3\xA9\xC3\xA9" + std::string(limits[field] - 2, 'x');
    TemporaryFolder folder;
    const std::string path = folder.PathOf("Z\xC3\xBCrich.ord");
    std::string error;
    ASSERT_TRUE(File::Write(path, texts, error)) << error;
    const File::Loaded loaded = File::Read(path);
    ASSERT_TRUE(loaded.texts.has_value()) << loaded.error;
    EXPECT_EQ(*loaded.texts, texts);

    for (std::size_t field = 0; field < File::kFieldCount; ++field) {
        File::Texts over = texts;
        over[field] += "\xC3\xA9";
        ASSERT_TRUE(File::Write(path, over, error)) << error;
        const File::Loaded refused = File::Read(path);
        EXPECT_FALSE(refused.texts.has_value()) << field;
        EXPECT_EQ(refused.error, "Z\xC3\xBCrich.ord is not a Synthesis Form file or is corrupt.");
    }
}

TEST(OrderFormFileTest, TextsAtTheirLimitsAreRead)
{
    File::Texts texts;
    const std::size_t limits[] = {35, 100, 20, 20, 40, 100, 20, 20, 40, 20, 206};
    for (std::size_t field = 0; field < File::kFieldCount; ++field)
        texts[field] = std::string(limits[field], 'x');
    TemporaryFolder folder;
    const std::string path = folder.PathOf("full.ord");
    std::string error;
    ASSERT_TRUE(File::Write(path, texts, error));
    const File::Loaded loaded = File::Read(path);
    ASSERT_TRUE(loaded.texts.has_value()) << loaded.error;
    EXPECT_EQ(*loaded.texts, texts);
}

}  // namespace
