#include "TestRecord.h"

#include "platform/collect/RWCollectableInt.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/RWSortedVector.h"
#include "platform/collect/RWpistream.h"
#include "platform/collect/RWpostream.h"
#include "platform/collect/SafeFileWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

std::string StorePortably(const RWCollectable* object)
{
    std::ostringstream out;
    RWpostream stream(out);
    stream << object;
    return out.str();
}

std::unique_ptr<RWCollectable> RestorePortably(const std::string& text)
{
    std::istringstream in(text);
    RWpistream stream(in);
    RWCollectable* object = nullptr;
    stream >> object;
    return std::unique_ptr<RWCollectable>(object);
}

class PortableStreamTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestRecord(); }
};

TEST(PortableStreamValues, RoundTripExactly)
{
    std::ostringstream out;
    RWpostream writer(out);
    writer << static_cast<short>(-32768) << static_cast<unsigned short>(65535)
           << std::numeric_limits<int>::min() << 4294967295u << -9.4f
           << std::nextafter(0.1, 1.0) << static_cast<char>(-1)
           << static_cast<unsigned char>(200);
    writer.putString("two\nlines\r\n");
    writer.putString("");

    std::istringstream in(out.str());
    RWpistream reader(in);
    short s = 0;
    unsigned short us = 0;
    int i = 0;
    unsigned u = 0;
    float f = 0;
    double d = 0;
    char c = 0;
    unsigned char uc = 0;
    reader >> s >> us >> i >> u >> f >> d >> c >> uc;
    EXPECT_EQ(s, -32768);
    EXPECT_EQ(us, 65535);
    EXPECT_EQ(i, std::numeric_limits<int>::min());
    EXPECT_EQ(u, 4294967295u);
    EXPECT_EQ(f, -9.4f);
    EXPECT_EQ(d, std::nextafter(0.1, 1.0));
    EXPECT_EQ(c, static_cast<char>(-1));
    EXPECT_EQ(uc, 200);
    EXPECT_EQ(reader.getString(), "two\nlines\r\n");
    EXPECT_EQ(reader.getString(), "");
}

TEST(PortableStreamValues, ReadTheDecimalCountThatATextStreamWrote)
{
    // The primer database table starts with a count written by a plain text stream.
    std::istringstream in("3\r\n2\nab\n");
    RWpistream reader(in);
    int count = 0;
    reader >> count;
    EXPECT_EQ(count, 3);
    EXPECT_EQ(reader.getString(), "ab");
}

TEST(PortableStreamValues, NumbersAreWrittenOnePerLine)
{
    std::ostringstream out;
    RWpostream writer(out);
    writer << 12 << 2.5 << static_cast<short>(-1);
    writer.putString("ACGT");
    EXPECT_EQ(out.str(), "12\n2.5\n-1\n4\nACGT\n");
}

struct BadValue {
    const char* input;
    const char* why;
};

TEST(PortableStreamValues, MalformedOrOutOfRangeValuesAreRejected)
{
    const BadValue cases[] = {
        {"", "nothing there"},
        {"  \n", "only blanks"},
        {"12x", "trailing garbage"},
        {"x", "not a number"},
        {"32768", "too large for a short"},
        {"-1", "negative for an unsigned short"},
        {"99999999999999999999999", "too large for anything"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890",
         "too long"},
    };
    for (const auto& bad : cases) {
        std::istringstream in(bad.input);
        RWpistream reader(in);
        short s = 0;
        unsigned short us = 0;
        if (std::string(bad.why) == "negative for an unsigned short") {
            EXPECT_THROW(reader >> us, RWExternalErr) << bad.why;
        } else {
            EXPECT_THROW(reader >> s, RWExternalErr) << bad.why;
        }
    }
}

TEST(PortableStreamValues, DamagedStringsAreRejected)
{
    const char* cases[] = {
        "5\nab",              // ends inside the string
        "999999999999\nab",   // longer than any string may be
        "2 ab",               // length not followed by a line end
        "-2\nab",             // negative length
    };
    for (const char* input : cases) {
        std::istringstream in(input);
        RWpistream reader(in);
        EXPECT_THROW(reader.getString(), RWExternalErr) << input;
    }
}

TEST_F(PortableStreamTest, RoundTripKeepsValuesNilAndSharedReferences)
{
    // The enzyme list: all items, then the selected ones, which are the same objects.
    auto* all = new RWSortedVector;
    auto* selected = new RWOrdered;
    for (const int number : {3, 1, 2}) {
        auto* record = new TestRecord;
        record->number = number;
        record->text = "site\n^AAAA";
        record->ratio = 1.5f;
        all->insert(record);
    }
    selected->append(all->at(2));
    selected->append(nullptr);
    RWOrdered both;
    both.append(all);
    both.append(selected);

    const auto restored = RestorePortably(StorePortably(&both));
    auto* copy = dynamic_cast<RWOrdered*>(restored.get());
    ASSERT_NE(copy, nullptr);
    auto* copyAll = dynamic_cast<RWSortedVector*>(copy->at(0));
    auto* copySelected = dynamic_cast<RWOrdered*>(copy->at(1));
    ASSERT_NE(copyAll, nullptr);
    ASSERT_NE(copySelected, nullptr);
    ASSERT_EQ(copyAll->entries(), 3u);
    EXPECT_EQ(static_cast<TestRecord*>(copyAll->at(0))->number, 1);
    EXPECT_EQ(static_cast<TestRecord*>(copyAll->at(2))->text, "site\n^AAAA");
    EXPECT_EQ(static_cast<TestRecord*>(copyAll->at(2))->ratio, 1.5f);
    EXPECT_EQ(copySelected->at(0), copyAll->at(2));
    EXPECT_EQ(copySelected->at(1), nullptr);

    copyAll->clearAndDestroy();
    delete copyAll;
    delete copySelected;
    all->clearAndDestroy();
    delete all;
    delete selected;
}

TEST_F(PortableStreamTest, FileWrittenThroughTheSafeWriterReadsBack)
{
    const auto path = std::filesystem::temp_directory_path() /
                      ("collect-portable-" + std::to_string(::getpid()) + ".TBL");
    RWCollectableString text("MOTIF");
    {
        SafeFileWriter writer(path);
        RWpostream stream(writer.stream());
        stream << &text;
        ASSERT_TRUE(writer.commit()) << writer.error();
    }
    std::ifstream in(path);
    RWpistream stream(in);
    RWCollectableString* restored = nullptr;
    stream >> restored;
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(*restored, "MOTIF");
    delete restored;
    std::filesystem::remove(path);
}

TEST_F(PortableStreamTest, EveryTruncationIsRejected)
{
    auto record = std::make_unique<TestRecord>();
    record->text = "text";
    record->ownedChild = new RWCollectableInt(17);
    RWOrdered list;
    list.append(record.get());
    list.append(record.get());
    const std::string text = StorePortably(&list);
    for (std::size_t length = 0; length < text.size(); ++length) {
        // Cutting off only the last line end leaves a complete store.
        if (text.find_first_not_of('\n', length) == std::string::npos) {
            continue;
        }
        EXPECT_THROW(RestorePortably(text.substr(0, length)), RWExternalErr) << "length " << length;
    }
}

TEST_F(PortableStreamTest, DamagedGraphsAreRejected)
{
    const char* cases[] = {
        "VNTX\n1\n0\n",                  // wrong magic
        "VNTC\n2\n0\n",                  // unknown version
        "VNTC\n1\n9\n",                  // unknown tag
        "VNTC\n1\n1\n7998\n",            // unknown class id
        "VNTC\n1\n2\n0\n",               // reference before any object
        "VNTC\n1\n1\n32769\n4294967295\n0\n", // huge count, input ends
        "VNTC\n1\n1\n32770\n1\n0\n",     // nil in a sorted vector
    };
    for (const char* input : cases) {
        EXPECT_THROW(RestorePortably(input), RWExternalErr) << input;
    }
}

} // namespace
