// Boulder-IO read and written back, over records drawn at random: any tag of the letters,
// digits and underscores tags are made of, any value without a line end.
#include "cli/PBoulderReader.h"
#include "cli/PBoulderWriter.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <sstream>

namespace {

using Tags = std::vector<std::pair<std::string, std::string>>;

rc::Gen<std::string> TagName()
{
    // An empty tag must not be drawn: with an empty value its line would be a lone "=", the very
    // line TextOf ends a record with.
    return rc::gen::nonEmpty(
        rc::gen::container<std::string>(rc::gen::elementOf(std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"))));
}

// Every byte but the two that end a line: "=" and spaces among them, at either end too.
rc::Gen<std::string> Value()
{
    // Half of the draws come from a short alphabet rich in "=", spaces and tabs, which arbitrary
    // bytes would seldom hit.
    return rc::gen::oneOf(
        rc::gen::container<std::string>(rc::gen::elementOf(std::string("=ACGT _,-.;:\t"))),
        rc::gen::container<std::string>(rc::gen::suchThat(rc::gen::arbitrary<char>(), [](char c) {
            return c != '\n' && c != '\r';
        })));
}

// Tags apart from one another, as a record holds them.
rc::Gen<Tags> Record()
{
    // The tags are drawn first because their number fixes how many values follow. The inner lambda
    // holds its own copy of them, since the reference ends with the outer call.
    return rc::gen::mapcat(rc::gen::unique<std::vector<std::string>>(TagName()), [](const std::vector<std::string>& tags) {
        return rc::gen::map(rc::gen::container<std::vector<std::string>>(tags.size(), Value()),
                            [tags](const std::vector<std::string>& values) {
                                Tags record;
                                for (std::size_t i = 0; i < tags.size(); ++i)
                                    record.emplace_back(tags[i], values[i]);
                                return record;
                            });
    });
}

// A record without tags is its closing "=" alone; the record {A, "="} becomes the lines "A==" and
// "=".
std::string TextOf(const std::vector<Tags>& records, const std::string& lineEnd)
{
    std::string text;
    for (const Tags& record : records) {
        for (const auto& [tag, value] : record)
            text += tag + "=" + value + lineEnd;
        text += "=" + lineEnd;
    }
    return text;
}

std::vector<PBoulderReader::Record> ReadAll(const std::string& text)
{
    std::istringstream in(text);
    PBoulderReader reader(in);
    std::vector<PBoulderReader::Record> records;
    // One record object serves every call of Next, so tags left over from the record before would
    // show up in ExpectRead.
    for (PBoulderReader::Record record; reader.Next(record);)
        records.push_back(record);
    return records;
}

void ExpectRead(const std::vector<PBoulderReader::Record>& read, const std::vector<Tags>& records)
{
    RC_ASSERT(read.size() == records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The sizes are equal by now, as a failed RC_ASSERT leaves the property, so the index is
        // within both vectors.
        RC_ASSERT(read[i].error.empty());
        RC_ASSERT(read[i].tags == records[i]);
    }
}

}  // namespace

RC_GTEST_PROP(BoulderRoundTrip, RecordsReadAndWrittenBackAreTheTextTheyCameFrom, ())
{
    const auto records = *rc::gen::resize(30, rc::gen::container<std::vector<Tags>>(Record()));
    const std::string text = TextOf(records, "\n");
    const std::vector<PBoulderReader::Record> read = ReadAll(text);
    ExpectRead(read, records);
    std::ostringstream out;
    for (const PBoulderReader::Record& record : read) {
        PBoulderWriter writer(out, false);
        for (const auto& [tag, value] : record.tags)
            writer.Tag(tag, value);
        writer.EndRecord();
    }
    // The reading has been checked already, so a difference here comes from the writing.
    RC_ASSERT(out.str() == text);
}

RC_GTEST_PROP(BoulderRoundTrip, LinesEndedByCrLfReadAsThoseEndedByLf, ())
{
    const auto records = *rc::gen::resize(30, rc::gen::container<std::vector<Tags>>(Record()));
    // Value() draws no "\r", so one left on a value's end fails the comparison.
    ExpectRead(ReadAll(TextOf(records, "\r\n")), records);
}
