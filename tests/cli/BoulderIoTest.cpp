/*
 * Exercises the Boulder-IO side of the command line in layers: text is split into records, a
 * record's tags are mapped to a search request, the request's limits accept or refuse oligos, and
 * primers are combined into pairs with a probe between them. The early tests call one class at a
 * time on hand-made input, with small helpers that build records, oligos and result lists. The
 * last ones use a fixture that runs the whole primer3 command on generated templates and compares
 * the text it answers. Faults in a record are expected as an error string in that record, so
 * reading goes on, while a bad settings file throws. Expected numbers are mostly worked by hand
 * from positions counted from 0, so a change of a default or of a message text shows up here.
 */
#include "CliHome.h"
#include "CliProcess.h"

#include "cli/PBoulderAnswer.h"
#include "cli/PBoulderPairChoice.h"
#include "cli/PBoulderReader.h"
#include "cli/PBoulderTagMapper.h"
#include "cli/PBoulderWriter.h"
#include "cli/PP3SettingsFile.h"
#include "cli/PUsageError.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search/PResultList.h"
#include "search/PSearchResults.h"
#include "search/PSearchCriteria.h"
#include "store/PPreferences.h"
#include "store/PSequenceAlphabet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <regex>
#include <sstream>

namespace {

using Tags = PBoulderTagMapper::Tags;

// Collects records until Next returns false. A faulty record still counts as read and is returned
// with its error set, so callers can check what was kept of it as well as the message.
std::vector<PBoulderReader::Record> ReadAll(const std::string& text, std::size_t longestLine)
{
    std::istringstream in(text);
    PBoulderReader reader(in, longestLine);
    std::vector<PBoulderReader::Record> records;
    // One object serves the whole loop, so a clean record after a faulty one also checks that Next
    // clears the old tags and error.
    PBoulderReader::Record record;
    while (reader.Next(record))
        records.push_back(record);
    return records;
}

// Maps one record as if it were alone: criteria and preferences start from the defaults at each
// call, and only the tags passed as standing come from outside the record. With strict set, a tag
// that would bring a warning becomes the record's error.
PBoulderRequest MapRecord(const Tags& record, bool strict = false, const Tags& standing = {})
{
    const PPreferences preferences = PPreferences::MakeDefaults();
    return PBoulderTagMapper(PSearchCriteria::MakeDefault(), preferences, strict).Map(standing, record);
}

// Bases 0 to 399, all A. Because it is uniform, twenty A's match it as a left primer and twenty
// T's as a right one, and tests on ranges need to think of its length alone.
const std::string kTemplate(400, 'A');
// Twenty bases, which is therefore the longest oligo OligoAt can make: substr quietly cuts a
// greater length down to 20.
const std::string kOligo = "ACGTTGCAAGCTTCGAGCTA";

// Builds a result list from plain pointers. The unique_ptr answers for the list object, not for
// the items, so whoever makes a list must know who destroys what is in it.
std::unique_ptr<RWSortedVector> ListOf(const std::vector<RWCollectable*>& items)
{
    auto list = std::make_unique<PResultList>();
    for (RWCollectable* item : items)
        list->insert(item);
    return list;
}

// Hands over a raw pointer that the caller now owns. The position is the lowest base covered on
// either strand: position 80 with 20 bases covers 80 to 99 for a right primer too.
PCPrimer* OligoAt(int position, bool sense, int length = 20)
{
    return PBoulderAnswer::MakePrimer(kOligo.substr(0, std::size_t(length)), position, sense).release();
}

}  // namespace

// Five records in one text, one for each rule on line ends, duplicates, missing tags, blank lines
// and the closing line. The count of five shows that no fault swallows the record after it.
TEST(BoulderReaderTest, RecordsEndAtTheirEqualsLineAndFaultsStayInTheirRecord)
{
    // The first line ends in CR LF and the second in LF alone, the fourth record starts with a
    // blank line and has a tag with no value, and the last one has no "=" line at all.
    const std::string text = "SEQUENCE_ID=a\r\nPRIMER_TASK=generic\n=\n"
                             "SEQUENCE_ID=b\nSEQUENCE_ID=c\n=\n"
                             "SEQUENCE_ID=d\nno equals here\n=\n"
                             "\nSEQUENCE_ID=e\nPRIMER_NUM_RETURN=\n=\n"
                             "SEQUENCE_ID=f\n";
    const std::vector<PBoulderReader::Record> records = ReadAll(text, PBoulderReader::kLongestLine);
    ASSERT_EQ(records.size(), 5u);
    // The CR is gone from the value "a"; tags stay in the order they were read.
    EXPECT_EQ(records[0].tags, (Tags{{"SEQUENCE_ID", "a"}, {"PRIMER_TASK", "generic"}}));
    EXPECT_EQ(records[0].error, "");
    EXPECT_EQ(records[1].error, "Duplicate tag: SEQUENCE_ID");
    // On a duplicate the first value stands and the second is dropped, so the tag list never holds
    // the name twice here.
    EXPECT_EQ(records[1].tags, (Tags{{"SEQUENCE_ID", "b"}}));
    EXPECT_EQ(records[2].error, "Input line with no tag before '=': no equals here");
    // The blank line is no fault, and an empty value is kept as an empty string rather than left
    // out.
    EXPECT_EQ(records[3].tags, (Tags{{"SEQUENCE_ID", "e"}, {"PRIMER_NUM_RETURN", ""}}));
    EXPECT_EQ(records[3].error, "");
    // A record cut off by the end of the input is still delivered, marked with an error, instead
    // of being lost or taken as complete.
    EXPECT_EQ(records[4].error, "Final record not terminated by '='");
}

// The limit itself is read; one character more refuses the line, keeps none of it and goes on.
TEST(BoulderReaderTest, ALineOverTheLimitIsRefusedAndTheNextRecordRead)
{
    // The tag and its "=" are 18 characters, and 14 bases make 32. The line end does not count
    // towards the limit.
    const std::string atLimit = "SEQUENCE_TEMPLATE=" + std::string(14, 'A');
    const std::string overLimit = atLimit + "C";
    ASSERT_EQ(atLimit.size(), 32u);
    const std::vector<PBoulderReader::Record> records =
        ReadAll(atLimit + "\n=\n" + overLimit + "\nSEQUENCE_ID=x\n=\nSEQUENCE_ID=y\n=\n", 32);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].error, "");
    EXPECT_EQ(records[0].tags.front().second, std::string(14, 'A'));
    // The message quotes the tag and not the value, so an overlong line does not come back in the
    // error.
    EXPECT_EQ(records[1].error, "Input line longer than 32 characters: SEQUENCE_TEMPLATE");
    // The line after the refused one is still read into the same record; the refusal ends at the
    // line end, not at the record's end.
    EXPECT_EQ(records[1].tags, (Tags{{"SEQUENCE_ID", "x"}}));
    EXPECT_EQ(records[2].tags, (Tags{{"SEQUENCE_ID", "y"}}));
    EXPECT_EQ(records[2].error, "");
}

// The same rule at the real limit: 10 x 1048576 letters against a limit of 4194304, with a tag
// before the long line and a record after it.
TEST(BoulderReaderTest, ATenMegabyteLineIsRefusedInItsRecord)
{
    const std::string huge = "SEQUENCE_TEMPLATE=" + std::string(10u << 20, 'G');
    const std::vector<PBoulderReader::Record> records =
        ReadAll("SEQUENCE_ID=big\n" + huge + "\n=\nSEQUENCE_ID=next\n=\n", PBoulderReader::kLongestLine);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].error, "Input line longer than 4194304 characters: SEQUENCE_TEMPLATE");
    // What stood before the refused line is kept, so the answer can still name the record by its
    // id.
    EXPECT_EQ(records[0].tags, (Tags{{"SEQUENCE_ID", "big"}}));
    EXPECT_EQ(records[1].error, "");
}

// A message that quotes the input may hold a line end; written as it is, the rest would read as
// a tag of its own, or a lone "=" would end the record early.
TEST(BoulderWriterTest, AValueStaysOnItsOwnLine)
{
    std::ostringstream out;
    PBoulderWriter writer(out, false);
    writer.Tag("PRIMER_ERROR", "bad line\nPRIMER_LEFT_NUM_RETURNED=5\r\n=");
    writer.Tag("SEQUENCE_ID", "one");
    writer.EndRecord();
    // Line-end characters become one space each: "\n" gives one space and "\r\n" gives two, which
    // is why there are two before the last "=". The lone "=" then stands inside the value and
    // cannot close the record.
    EXPECT_EQ(out.str(), "PRIMER_ERROR=bad line PRIMER_LEFT_NUM_RETURNED=5  =\nSEQUENCE_ID=one\n=\n");
}

// A settings file is two header lines, a blank line, tags and a closing "=". Unlike a faulty
// record, a file that breaks this layout throws PUsageError and yields no tags.
TEST(P3SettingsFileTest, ReadsTheTagsAfterTheHeaderAndRefusesAnotherLayout)
{
    const CliHome home;
    const std::string good = home.Write("good.p3", "Primer3 File - http://primer3.org\nP3_FILE_TYPE=settings\n\n"
                                                   "P3_FILE_ID=mine\nPRIMER_NUM_RETURN=3\n=\n");
    // The header and the file type line are not among the tags returned, but P3_FILE_ID is.
    EXPECT_EQ(PP3SettingsFile::Read(good), (Tags{{"P3_FILE_ID", "mine"}, {"PRIMER_NUM_RETURN", "3"}}));
    const std::string headless = home.Write("headless.p3", "PRIMER_NUM_RETURN=3\n=\n");
    EXPECT_THROW(PP3SettingsFile::Read(headless), PUsageError);
    // The header is right here and only the type differs, so the second line is checked as well as
    // the first.
    const std::string otherType = home.Write("other.p3", "Primer3 File - http://primer3.org\nP3_FILE_TYPE=sequence\n\n=\n");
    EXPECT_THROW(PP3SettingsFile::Read(otherType), PUsageError);
    // The tags are well formed but the closing "=" is missing, which is refused because the file
    // may have been cut short.
    EXPECT_THROW(PP3SettingsFile::Read(home.Write("open.p3", "Primer3 File - http://primer3.org\n"
                                                             "P3_FILE_TYPE=settings\n\nPRIMER_NUM_RETURN=3\n")),
                 PUsageError);
}

// The search takes a length and a tolerance either side, from the record's shortest up; worked
// by hand from the record's sizes.
TEST(BoulderTagMapperTest, SizesBecomeALengthAndTolerance)
{
    struct Case {
        std::string min, max;
        int length, tolerance;
    };
    // The tolerance is half the width rounded up and the length is the shortest plus that. For 18
    // to 27 the width is 9, so 5 and 18 + 5 = 23. For 11 to 70 the width is 59, so 30 and 41,
    // which would reach 71; the length comes down to 40 instead.
    const Case cases[] = {
        {"18", "22", 20, 2},  // 18 to 22
        {"18", "27", 23, 5},  // 18 to 28, 28 not returned
        {"20", "20", 20, 0},
        {"10", "70", 40, 30},
        {"11", "70", 40, 30},  // 41 +/- 30 would pass 70
    };
    for (const Case& c : cases) {
        const PBoulderRequest request =
            MapRecord({{"SEQUENCE_TEMPLATE", kTemplate}, {"PRIMER_MIN_SIZE", c.min}, {"PRIMER_MAX_SIZE", c.max}});
        EXPECT_EQ(request.error, "") << c.min;
        EXPECT_EQ(request.criteria.primerLength, c.length) << c.min << " " << c.max;
        EXPECT_EQ(request.criteria.lengthTolerance, c.tolerance) << c.min << " " << c.max;
    }
    // A shortest size above the longest is refused before any halving, where the width would be
    // negative.
    EXPECT_EQ(MapRecord({{"SEQUENCE_TEMPLATE", kTemplate}, {"PRIMER_MIN_SIZE", "25"}, {"PRIMER_MAX_SIZE", "20"}}).error,
              "PRIMER_MAX_SIZE is less than PRIMER_MIN_SIZE");
}

// A target numbered from 1 at 301 is bases 300..319 from 0: the left primers end before it, the
// right ones start after it.
TEST(BoulderTagMapperTest, TargetsSplitTheRangesOfTheTwoStrands)
{
    const PBoulderRequest request = MapRecord({{"SEQUENCE_TEMPLATE", kTemplate},
                                               {"PRIMER_FIRST_BASE_INDEX", "1"},
                                               {"SEQUENCE_TARGET", "301,20 331,5"},
                                               {"SEQUENCE_INCLUDED_REGION", "11,380"}});
    EXPECT_EQ(request.error, "");
    // The region 11,380 counted from 1 is bases 10 to 389. The left range starts with it and stops
    // at 299, one before the first target's first base.
    EXPECT_EQ(request.LeftRange(), (std::pair<int, int>{10, 299}));
    // The second target, 331,5, is bases 330 to 334, so the right range starts at 335. With
    // several targets a pair has to enclose them all: the first one bounds the left primers and
    // the last one the right.
    EXPECT_EQ(request.RightRange(), (std::pair<int, int>{335, 389}));
    EXPECT_EQ(request.criteria.searchType, PSearchCriteria::kPairs);
}

// Checks the reaction conditions three ways: a record that names none, one that names them all,
// and the older model with the older salt correction.
TEST(BoulderTagMapperTest, ConditionsAndModelFollowTheTags)
{
    const PBoulderRequest standard = MapRecord({{"SEQUENCE_TEMPLATE", kTemplate}});
    EXPECT_EQ(standard.preferences.thermodynamicModel, PPreferences::kUnifiedModel);
    EXPECT_EQ(standard.preferences.saltCorrection, PPreferences::kSaltSantaLucia1998);
    EXPECT_FLOAT_EQ(standard.preferences.monovalentIonConcentration, 50.0f);
    EXPECT_FLOAT_EQ(standard.preferences.freeMgConcentration, 1.5f);
    EXPECT_FLOAT_EQ(standard.preferences.dntpConcentration, 0.6f);
    // The tag's figure is held a thousandfold: the default 50 is 50000 here, and the 250 given
    // below is 250000.
    EXPECT_DOUBLE_EQ(standard.preferences.nucleicAcidConcentration, 50000.0);
    const PBoulderRequest given = MapRecord({{"SEQUENCE_TEMPLATE", kTemplate},
                                             {"PRIMER_SALT_MONOVALENT", "100"},
                                             {"PRIMER_SALT_DIVALENT", "0"},
                                             {"PRIMER_DNTP_CONC", "0"},
                                             {"PRIMER_DNA_CONC", "250"},
                                             {"PRIMER_SALT_CORRECTIONS", "2"}});
    EXPECT_EQ(given.preferences.saltCorrection, PPreferences::kSaltOwczarzy2008);
    EXPECT_FLOAT_EQ(given.preferences.monovalentIonConcentration, 100.0f);
    EXPECT_FLOAT_EQ(given.preferences.freeMgConcentration, 0.0f);
    // With divalent salt and dNTP both 0 nothing is added to the monovalent ions, so the sodium
    // equivalent is the 100 that was given.
    EXPECT_FLOAT_EQ(given.preferences.totalNaEquivalent, 100.0f);
    EXPECT_DOUBLE_EQ(given.preferences.nucleicAcidConcentration, 250000.0);
    // Correction 0 goes with the classic model, so asking for both is honoured and brings no
    // warning.
    const PBoulderRequest classic =
        MapRecord({{"SEQUENCE_TEMPLATE", kTemplate}, {"PRIMER_TM_FORMULA", "0"}, {"PRIMER_SALT_CORRECTIONS", "0"}});
    EXPECT_EQ(classic.preferences.thermodynamicModel, PPreferences::kClassicModel);
    EXPECT_TRUE(classic.warnings.empty());
    // The same correction without the formula tag meets the unified model. The record still goes
    // through, but with another correction, and the warning says which.
    EXPECT_EQ(MapRecord({{"SEQUENCE_TEMPLATE", kTemplate}, {"PRIMER_SALT_CORRECTIONS", "0"}}).warnings,
              std::vector<std::string>{"PRIMER_SALT_CORRECTIONS=0 (Schildkraut) is not offered with the unified "
                                       "model: SantaLucia (1998) is used"});
}

// One unknown tag, read twice: the text is the same both times, but it is a warning beside a
// usable request in the first case and the record's error in the second.
TEST(BoulderTagMapperTest, TagsNotHonouredAreWarnedOfOrRefusedWhenStrict)
{
    const Tags record = {{"SEQUENCE_TEMPLATE", kTemplate}, {"PRIMER_MAX_SELF_ANY", "8"}};
    const PBoulderRequest lenient = MapRecord(record);
    EXPECT_EQ(lenient.error, "");
    EXPECT_EQ(lenient.warnings, std::vector<std::string>{"Unrecognized tag: PRIMER_MAX_SELF_ANY"});
    EXPECT_EQ(MapRecord(record, true).error, "Unrecognized tag: PRIMER_MAX_SELF_ANY");
}

// Each case breaks one rule and expects the exact message, since that text is what the answer
// carries in PRIMER_ERROR.
TEST(BoulderTagMapperTest, BadValuesAreTheRecordsError)
{
    struct Case {
        Tags tags;
        std::string error;
    };
    // The region 300,101 would end at 401 in a template of 400 bases. The region 301,99 ends at
    // 400 and fits, but its 99 bases are one fewer than the shortest default product of 100, so it
    // fails on the other rule.
    const Case cases[] = {
        {{{"SEQUENCE_TEMPLATE", "ACGTXACGT"}}, "Unrecognized base in input sequence (SEQUENCE_TEMPLATE)"},
        {{{"SEQUENCE_TEMPLATE", kTemplate}, {"SEQUENCE_TARGET", "5,x"}}, "Illegal SEQUENCE_TARGET value: 5,x"},
        {{{"SEQUENCE_TEMPLATE", kTemplate}, {"PRIMER_PRODUCT_SIZE_RANGE", "300-100"}},
         "Illegal PRIMER_PRODUCT_SIZE_RANGE value: 300-100"},
        {{{"SEQUENCE_TEMPLATE", kTemplate}, {"SEQUENCE_INCLUDED_REGION", "300,101"}}, "SEQUENCE_INCLUDED_REGION illegal"},
        {{{"SEQUENCE_TEMPLATE", kTemplate}, {"SEQUENCE_INCLUDED_REGION", "301,99"}},
         "SEQUENCE_INCLUDED_REGION length < min PRIMER_PRODUCT_SIZE_RANGE"},
        {{{"SEQUENCE_TEMPLATE", kTemplate}, {"PRIMER_MIN_GC", "101"}}, "PRIMER_MIN_GC 101 is outside 0 to 100"},
        {{{"SEQUENCE_TEMPLATE", kTemplate}, {"PRIMER_TASK", "pick_everything"}},
         "Unrecognized PRIMER_TASK: pick_everything"},
        {{{"SEQUENCE_ID", "none"}}, "Missing SEQUENCE tag"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapRecord(c.tags).error, c.error);
    // The last base of the template ends an included region, one more passes it; the shortest
    // product fits one of its own length.
    EXPECT_EQ(MapRecord({{"SEQUENCE_TEMPLATE", kTemplate}, {"SEQUENCE_INCLUDED_REGION", "0,400"}}).error, "");
    // 300 + 100 is exactly 400 and the length is exactly the shortest product, so both bounds are
    // met at once.
    EXPECT_EQ(MapRecord({{"SEQUENCE_TEMPLATE", kTemplate}, {"SEQUENCE_INCLUDED_REGION", "300,100"}}).error, "");
}

// Carry updates the standing tags from a finished record, and Map then reads them under the next
// record's own tags.
TEST(BoulderTagMapperTest, PrimerTagsStandForLaterRecordsAndSequenceTagsDoNot)
{
    Tags standing = {{"PRIMER_NUM_RETURN", "7"}};
    PBoulderTagMapper::Carry({{"SEQUENCE_TARGET", "10,5"}, {"PRIMER_NUM_RETURN", "2"}, {"PRIMER_MIN_TM", "50"}},
                             standing);
    // The 2 replaces the standing 7 in its place instead of being added as a second entry, the new
    // tag goes to the end, and SEQUENCE_TARGET is left behind.
    EXPECT_EQ(standing, (Tags{{"PRIMER_NUM_RETURN", "2"}, {"PRIMER_MIN_TM", "50"}}));
    // The record's own minimum of 52 wins over the standing 50, while the number to return, which
    // it does not name, comes from the standing tags.
    const PBoulderRequest later = MapRecord({{"SEQUENCE_TEMPLATE", kTemplate}, {"PRIMER_MIN_TM", "52"}}, false, standing);
    EXPECT_EQ(later.numReturn, 2);
    EXPECT_DOUBLE_EQ(later.primerLimits.minTm, 52);
    EXPECT_TRUE(later.targets.empty());
}

// Tasks and pick flags both end up as two values, what is searched for and on which strand. Flags
// left out keep their defaults, which ask for a pair.
TEST(BoulderTagMapperTest, TasksChooseWhatIsSearchedFor)
{
    struct Case {
        Tags tags;
        int searchFor, searchType;
    };
    // Twenty A's from the template itself, so that the given primer can be found there.
    const std::string left = kTemplate.substr(0, 20);
    // Switching one side off leaves a search of the other strand. Giving the left primer searches
    // only for partners that suit it. The internal oligo becomes the main search when both sides
    // are off; beside a single side the primers remain the main search.
    const Case cases[] = {
        {{{"PRIMER_TASK", "pick_hyb_probe_only"}}, PSearchCriteria::kHybridizationProbes, PSearchCriteria::kSense},
        {{{"PRIMER_TASK", "pick_sequencing_primers"}}, PSearchCriteria::kSequencingPrimers, PSearchCriteria::kBoth},
        {{{"PRIMER_TASK", "pick_primer_list"}}, PSearchCriteria::kPcrPrimers, PSearchCriteria::kBoth},
        {{{"PRIMER_PICK_RIGHT_PRIMER", "0"}}, PSearchCriteria::kPcrPrimers, PSearchCriteria::kSense},
        {{{"PRIMER_PICK_LEFT_PRIMER", "0"}}, PSearchCriteria::kPcrPrimers, PSearchCriteria::kAntisense},
        {{{"SEQUENCE_PRIMER", left}}, PSearchCriteria::kPcrPrimers, PSearchCriteria::kCompatibleWithSense},
        {{{"PRIMER_PICK_INTERNAL_OLIGO", "1"}, {"PRIMER_PICK_LEFT_PRIMER", "0"}, {"PRIMER_PICK_RIGHT_PRIMER", "0"}},
         PSearchCriteria::kHybridizationProbes, PSearchCriteria::kSense},
        {{{"PRIMER_PICK_INTERNAL_OLIGO", "1"}, {"PRIMER_PICK_RIGHT_PRIMER", "0"}},
         PSearchCriteria::kPcrPrimers, PSearchCriteria::kSense},
        {{{"PRIMER_PICK_INTERNAL_OLIGO", "1"}, {"PRIMER_PICK_LEFT_PRIMER", "0"}},
         PSearchCriteria::kPcrPrimers, PSearchCriteria::kAntisense},
    };
    for (const Case& c : cases) {
        Tags tags = c.tags;
        // The template is added last to every case, so the front tag is still the one that names
        // the case in a failure message.
        tags.emplace_back("SEQUENCE_TEMPLATE", kTemplate);
        const PBoulderRequest request = MapRecord(tags);
        EXPECT_EQ(request.error, "") << c.tags.front().first;
        EXPECT_EQ(request.criteria.searchFor, c.searchFor) << c.tags.front().second;
        EXPECT_EQ(request.criteria.searchType, c.searchType) << c.tags.front().second;
    }
    // Checking given primers needs no template: the record has none, and the missing sequence is
    // no error for this task.
    const PBoulderRequest check = MapRecord({{"SEQUENCE_PRIMER", "ACGTACGTACGTACGTACGT"}, {"PRIMER_TASK", "check_primers"}});
    EXPECT_EQ(check.error, "");
    EXPECT_EQ(check.task, PBoulderRequest::Task::kCheck);
}

// A clamp counts the 3' letters that are surely G or C: S (G or C) is one, W (A or T) and the
// rest are not. The figures are held wide open so that only the clamp decides.
TEST(BoulderRequestTest, TheGcClampTakesGCAndSAtTheThreePrimeEndOnly)
{
    struct Case {
        std::string letters;
        int clamp;
        bool accepted;
    };
    // With a clamp of 1, "...GA" fails although a G stands next to the end, because the count
    // starts at the last letter. With 3, "...AGSC" passes on G, S and C, while "...AAGC" stops at
    // the A after two. A clamp of 0 asks for nothing, so an end in AT passes.
    const Case cases[] = {
        {"ATATATATATATATATATAG", 1, true},  {"ATATATATATATATATATAC", 1, true},
        {"ATATATATATATATATATAS", 1, true},  {"ATATATATATATATATATGA", 1, false},
        {"ATATATATATATATATATCT", 1, false}, {"ATATATATATATATATATGW", 1, false},
        {"ATATATATATATATATAGSC", 3, true},  {"ATATATATATATATATAAGC", 3, false},
        {"GCGCATATATATATATATAT", 0, true},  {"ATATATATATATATATATGC", 2, true},
        {"ATATATATATATATATATGC", 3, false},
    };
    // The sizes and the longest run are left as a new request has them; all the letters are 20
    // bases with no run to speak of, so those limits stay out of the way.
    PBoulderRequest request;
    request.primerLimits.minTm = -1000;
    request.primerLimits.maxTm = 1000;
    request.primerLimits.minGc = 0;
    request.primerLimits.maxGc = 100;
    for (const Case& c : cases) {
        request.gcClamp = c.clamp;
        // The letters are given 5' to 3' on either strand, so the clamp has to look at the end of
        // the string for a right primer too and must not turn it round.
        for (const bool sense : {true, false}) {
            const std::unique_ptr<PCPrimer> primer = PBoulderAnswer::MakePrimer(c.letters, 0, sense);
            // Asserted first, since a sequence stored the other way round would make the clamp
            // result meaningless.
            ASSERT_EQ(primer->GetSequence().str(), c.letters);
            EXPECT_EQ(request.AcceptsPrimer(*primer, 0), c.accepted)
                << c.letters << " clamp " << c.clamp << " sense " << sense;
        }
    }
}

// A record that names no limit is held to primer3's documented defaults, primers and probes alike.
TEST(BoulderTagMapperTest, WithoutTheirTagsTheLimitsArePrimer3sDefaults)
{
    const PBoulderRequest request = MapRecord({{"SEQUENCE_TEMPLATE", kTemplate}});
    ASSERT_EQ(request.error, "");
    // The braces hold copies of the two sets, which is enough for reading them. Primers and probes
    // have separate tags but the same starting values.
    for (const PBoulderRequest::OligoLimits& limits : {request.primerLimits, request.probeLimits}) {
        EXPECT_EQ(limits.minSize, 18);
        EXPECT_EQ(limits.maxSize, 27);
        EXPECT_EQ(limits.minTm, 57);
        EXPECT_EQ(limits.maxTm, 63);
        EXPECT_EQ(limits.minGc, 20);
        EXPECT_EQ(limits.maxGc, 80);
        EXPECT_EQ(limits.maxPolyX, 5);
    }
}

// The bounds belong to the range: an oligo exactly on one passes, a hair beyond it does not.
// ATATATATATATATATATGC holds 2 G or C in 20 bases: 10 %.
TEST(BoulderRequestTest, AnOligoOnATmOrGcBoundPassesAndBeyondItNot)
{
    const std::unique_ptr<PCPrimer> primer = PBoulderAnswer::MakePrimer("ATATATATATATATATATGC", 0, true);
    // The melting temperature is taken from the oligo itself, so the test holds whatever model and
    // salt the primer is computed with.
    const double tm = primer->GetTm();
    // The nearest doubles above and below. This is the smallest step there is, so a comparison
    // made with some slack, or with the bound rounded, would let the refused cases through.
    const double above = std::nextafter(tm, 1000.0), below = std::nextafter(tm, -1000.0);
    struct Case {
        double minTm, maxTm, minGc, maxGc;
        bool accepted;
    };
    // The first case sets both ends of each range to the oligo's own figure, which passes only if
    // both bounds are inclusive. The other four move one bound just past it and leave the rest
    // wide open, so each refusal has a single cause.
    const Case cases[] = {
        {tm, tm, 10, 10, true},       {above, 1000, 0, 100, false}, {-1000, below, 0, 100, false},
        {-1000, 1000, 10.01, 100, false}, {-1000, 1000, 0, 9.99, false},
    };
    // Reused for all cases; this is sound because every round sets all four limits again.
    PBoulderRequest request;
    for (const Case& c : cases) {
        request.primerLimits.minTm = c.minTm;
        request.primerLimits.maxTm = c.maxTm;
        request.primerLimits.minGc = c.minGc;
        request.primerLimits.maxGc = c.maxGc;
        EXPECT_EQ(request.AcceptsPrimer(*primer, 0), c.accepted)
            << c.minTm << ".." << c.maxTm << " C, " << c.minGc << ".." << c.maxGc << " %";
    }
}

// The internal oligo's limits are its own: the probe search takes them, the primers keep theirs.
TEST(BoulderTagMapperTest, InternalLimitsGoToTheProbeSearch)
{
    // All of the internal tags at once, each with a value that differs from the default, so that a
    // limit taken from the primers' set would show.
    const Tags limits = {{"SEQUENCE_TEMPLATE", kTemplate},      {"PRIMER_INTERNAL_MIN_SIZE", "22"},
                         {"PRIMER_INTERNAL_MAX_SIZE", "26"},    {"PRIMER_INTERNAL_MIN_TM", "64"},
                         {"PRIMER_INTERNAL_MAX_TM", "69"},      {"PRIMER_INTERNAL_MIN_GC", "40"},
                         {"PRIMER_INTERNAL_MAX_GC", "65"},      {"PRIMER_INTERNAL_MAX_POLY_X", "3"}};
    Tags probeOnly = limits;
    probeOnly.emplace_back("PRIMER_TASK", "pick_hyb_probe_only");
    const PBoulderRequest probes = MapRecord(probeOnly);
    EXPECT_EQ(probes.error, "");
    EXPECT_TRUE(probes.warnings.empty());
    // When probes are all that is asked for, the main criteria are the probe search, and there is
    // no second one beside it.
    EXPECT_FALSE(probes.probeCriteria);
    // 22 to 26 is searched as 24 +/- 2.
    EXPECT_EQ(probes.criteria.primerLength, 24);
    EXPECT_EQ(probes.criteria.lengthTolerance, 2);
    EXPECT_FLOAT_EQ(probes.criteria.criterionMin[PSearchCriteria::kTm], 64.0f);
    EXPECT_FLOAT_EQ(probes.criteria.criterionMax[PSearchCriteria::kGc], 65.0f);
    EXPECT_EQ(probes.probeLimits.maxPolyX, 3);
    // The primers' limits still hold their defaults of 18 and 63, although the record set the
    // internal ones.
    EXPECT_EQ(probes.primerLimits.minSize, 18);
    EXPECT_DOUBLE_EQ(probes.primerLimits.maxTm, 63);

    // The same limits beside a pair: the main search stays with the primers and the probe gets
    // criteria of its own in probeCriteria.
    Tags withPair = limits;
    withPair.emplace_back("PRIMER_PICK_INTERNAL_OLIGO", "1");
    const PBoulderRequest pair = MapRecord(withPair);
    EXPECT_EQ(pair.error, "");
    EXPECT_TRUE(pair.warnings.empty());
    EXPECT_EQ(pair.criteria.searchFor, PSearchCriteria::kPcrPrimers);
    EXPECT_EQ(pair.criteria.searchType, PSearchCriteria::kPairs);
    // 18 to 27 gives 23 for the primers, while the probe's 22 to 26 gives 24 below, so the two
    // searches cannot be mixed up unnoticed.
    EXPECT_EQ(pair.criteria.primerLength, 23);
    EXPECT_FLOAT_EQ(pair.criteria.criterionMin[PSearchCriteria::kTm], 57.0f);
    ASSERT_TRUE(pair.probeCriteria);
    EXPECT_EQ(pair.probeCriteria->searchFor, PSearchCriteria::kHybridizationProbes);
    EXPECT_EQ(pair.probeCriteria->searchType, PSearchCriteria::kSense);
    EXPECT_EQ(pair.probeCriteria->primerLength, 24);
    EXPECT_FLOAT_EQ(pair.probeCriteria->criterionMax[PSearchCriteria::kTm], 69.0f);
    // The task alone asks for the probe too, without the pick flag; a plain record gets none.
    EXPECT_TRUE(MapRecord({{"SEQUENCE_TEMPLATE", kTemplate}, {"PRIMER_TASK", "pick_pcr_primers_and_hyb_probe"}})
                    .probeCriteria);
    EXPECT_FALSE(MapRecord({{"SEQUENCE_TEMPLATE", kTemplate}}).probeCriteria);
    const PBoulderRequest leftAndProbe = MapRecord(
        {{"SEQUENCE_TEMPLATE", kTemplate}, {"PRIMER_PICK_RIGHT_PRIMER", "0"}, {"PRIMER_PICK_INTERNAL_OLIGO", "1"}});
    // A probe is placed between two primers, so with one side switched off the request for it is
    // dropped and the record is told so in a warning.
    EXPECT_FALSE(leftAndProbe.probeCriteria);
    EXPECT_EQ(leftAndProbe.warnings, std::vector<std::string>{"PRIMER_PICK_INTERNAL_OLIGO is not honoured without a "
                                                              "pair: no probe is picked beside the primers"});

    // Sizes that cannot be are the record's error even where no probe is picked.
    EXPECT_EQ(MapRecord({{"SEQUENCE_TEMPLATE", kTemplate},
                         {"PRIMER_INTERNAL_MIN_SIZE", "25"},
                         {"PRIMER_INTERNAL_MAX_SIZE", "20"}})
                  .error,
              "PRIMER_INTERNAL_MAX_SIZE is less than PRIMER_INTERNAL_MIN_SIZE");
    // Both primers given: they are checked, and no probe is picked for them.
    const PBoulderRequest given = MapRecord({{"SEQUENCE_TEMPLATE", kTemplate},
                                             {"PRIMER_PICK_INTERNAL_OLIGO", "1"},
                                             {"SEQUENCE_PRIMER", kTemplate.substr(0, 20)},
                                             {"SEQUENCE_PRIMER_REVCOMP", std::string(20, 'T')}});
    // Giving both primers turns the record into a check by itself, with no PRIMER_TASK tag.
    EXPECT_EQ(given.task, PBoulderRequest::Task::kCheck);
    EXPECT_FALSE(given.probeCriteria);
    EXPECT_EQ(given.warnings, std::vector<std::string>{"PRIMER_PICK_INTERNAL_OLIGO is not honoured with both primers "
                                                       "given: no probe is picked for them"});
}

// A probe is held to the internal oligo's limits, and neither to the clamp nor to the 3' end
// stability, which are the primers'.
TEST(BoulderRequestTest, AProbeIsHeldToTheInternalLimits)
{
    PBoulderRequest request;
    // Either setting would refuse these oligos as primers: none ends in two G or C, and no
    // stability above 0 is allowed. The accepted cases therefore show that neither is applied to a
    // probe.
    request.gcClamp = 2;
    request.maxEndStability = 0;
    // In order: shortest and longest size, lowest and highest Tm, lowest and highest GC percent,
    // longest run of one base.
    request.probeLimits = {20, 21, -1000, 1000, 0, 100, 3};
    struct Case {
        std::string letters;
        bool accepted;
    };
    // Each limit is tried on both sides: 19 and 22 bases fall just outside 20 to 21, and a run of
    // 3 is the longest allowed.
    const Case cases[] = {
        {"ATATATATATATATATATAT", true},   // 20 bases, no clamp
        {"ATATATATATATATATATATA", true},  // 21
        {"ATATATATATATATATATATAT", false},  // 22
        {"ATATATATATATATATATA", false},   // 19
        {"ATATATATATATATATAAAT", true},   // a run of 3
        {"ATATATATATATATATAAAA", false},  // a run of 4
    };
    for (const Case& c : cases)
        EXPECT_EQ(request.AcceptsProbe(*PBoulderAnswer::MakePrimer(c.letters, 0, true)), c.accepted) << c.letters;
    // The GC range does apply to probes: the oligo has no G or C, and the same letters passed
    // above while the minimum was 0.
    request.probeLimits.minGc = 51;
    EXPECT_FALSE(request.AcceptsProbe(*PBoulderAnswer::MakePrimer("ATATATATATATATATATAT", 0, true)));
}

// The left primer takes bases 10..29 and the right one 80..99: a probe may take 30..79, and a
// base more on either side is refused.
TEST(BoulderPairChoiceTest, AProbeLiesBetweenThePrimers)
{
    struct Case {
        int start;
        bool between;
    };
    // A probe of 20 bases at 30 covers 30 to 49 and at 60 covers 60 to 79. At 29 it shares base 29
    // with the left primer, and at 61 it reaches 80, the first base of the right one.
    const Case cases[] = {{30, true}, {29, false}, {60, true}, {61, false}};
    for (const Case& c : cases) {
        PBoulderRequest request;
        // The product runs from 10 to 99, 90 bases, so this range keeps the pair and the probe
        // alone decides the outcome.
        request.productSizes = {{90, 90}};
        request.probeLimits = {10, 70, -1000, 1000, 0, 100, 70};
        PSearchResults results;
        PCPrimer* left = OligoAt(10, true);
        PCPrimer* right = OligoAt(80, false);
        results.sense = ListOf({left});
        results.antisense = ListOf({right});
        // The pair is made of the same two primer objects that stand in the strand lists, not of
        // copies.
        results.pairs = ListOf({new PPair(left, right)});
        const std::unique_ptr<RWSortedVector> probes = ListOf({OligoAt(c.start, true)});
        // The filter decides which primers may be combined; here it keeps them all.
        PBoulderPairChoice choice(request, [](const PCPrimer&) { return true; });
        choice.Choose(results, probes.get());
        EXPECT_EQ(choice.Pairs().size(), c.between ? 1u : 0u) << c.start;
        EXPECT_EQ(choice.Probes().size(), c.between ? 1u : 0u) << c.start;
        // A pair without a probe is not returned, and the explanation counts it under its own
        // heading, so the figures after "considered" still add up to 1.
        EXPECT_EQ(choice.Explain(results), std::string("considered 1, unacceptable product size 0, not paired 0, ") +
                                               (c.between ? "no internal oligo 0, ok 1" : "no internal oligo 1, ok 0"))
            << c.start;
        // The probes are outside the results and the smart pointer frees only the list, so they
        // are destroyed here, after the last use of the choice that may point to them.
        probes->clearAndDestroy();
    }
}

// Left primers at 10 and 40, right ones ending at 100 and 220, all 20 bases: products of 90, 210,
// 60 and 180. Sizes 50-100 and 170-200 leave out 210; the search paired 90 and 180 and not 60.
TEST(BoulderPairChoiceTest, EveryCombinationIsExplainedOnce)
{
    PBoulderRequest request;
    // The ranges are separate: 90 and 60 fall in the first and 180 in the second, while 210 lies
    // above both.
    request.productSizes = {{50, 100}, {170, 200}};
    request.numReturn = 1;
    PSearchResults results;
    PCPrimer* first = OligoAt(10, true);
    PCPrimer* second = OligoAt(40, true);
    PCPrimer* near = OligoAt(80, false);
    PCPrimer* far = OligoAt(200, false);
    results.sense = ListOf({first, second});
    results.antisense = ListOf({near, far});
    results.pairs = ListOf({new PPair(first, near), new PPair(second, far)});
    PBoulderPairChoice all(request, [](const PCPrimer&) { return true; });
    // No probe list means that none is wanted, so pairs are not refused for lacking one and Probes
    // stays empty.
    all.Choose(results, nullptr);
    EXPECT_EQ(all.Pairs().size(), 1u);
    EXPECT_TRUE(all.Probes().empty());
    // Two pairs are ok although numReturn allowed only one to be returned: the explanation counts
    // what was acceptable, not what was answered. 1 + 1 + 2 makes the 4 considered.
    EXPECT_EQ(all.Explain(results), "considered 4, unacceptable product size 1, not paired 1, ok 2");
    // Only the primers the record's limits keep are combined.
    PBoulderPairChoice firstOnly(request,
                                 [first](const PCPrimer& primer) { return primer.GetStrand() == 0 || &primer == first; });
    // The filter keeps both right primers but only the first left one, so 90 and 210 remain: one
    // ok, one of the wrong size. Explain needs no call to Choose first; it counts from the results
    // it is given.
    EXPECT_EQ(firstOnly.Explain(results), "considered 2, unacceptable product size 1, not paired 0, ok 1");
}

namespace {

// Runs the command as a user would, with a home folder of its own, and offers the tests a
// generated record and a way to count pieces of the answer.
class Primer3Command : public testing::Test {
protected:
    // A record of a seeded 1 kb template that asks for the explanations, and a probe if told.
    static std::string Record(bool probe)
    {
        // The seed is fixed, and the standard lays down the engine's output. Taking it modulo 4
        // rather than through a distribution, whose results may differ between libraries, gives
        // the same template everywhere.
        std::mt19937 engine(9u);
        std::string letters;
        for (int i = 0; i < 1000; ++i)
            letters += "ACGT"[engine() % 4];
        return "SEQUENCE_ID=t\nSEQUENCE_TEMPLATE=" + letters + "\nPRIMER_EXPLAIN_FLAG=1\n" +
               (probe ? "PRIMER_PICK_INTERNAL_OLIGO=1\n" : "") + "=\n";
    }
    // Runs the command on the given input and returns what it wrote. It expects status 0, so it
    // suits records that find something: an empty result ends with 1 and a faulty record with 2.
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    std::string Answer(const std::vector<std::string>& options, const std::string& input)
    {
        std::vector<std::string> words = {"primer3", "--home", home.Path()};
        words.insert(words.end(), options.begin(), options.end());
        const CliProcess::Outcome run = CliProcess::Run(words, input);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }
    // Counts occurrences, overlapping ones included, as the search goes on one character after
    // each hit: "aa" is found twice in "aaa". The part must not be empty.
    static std::size_t CountOf(const std::string& text, const std::string& part)
    {
        std::size_t count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }

    // Test fixtures are built anew for each test, so every test gets a fresh home.
    CliHome home;
};

}  // namespace

// A primer whose 3' end stability is the limit passes; a hundredth over it does not.
TEST(BoulderRequestTest, APrimerOnTheEndStabilityLimitPassesAndBeyondItNot)
{
    PBoulderRequest request;
    // The size is held to the oligo's own 20 bases and Tm and GC are wide open, leaving the
    // stability to decide.
    request.primerLimits = {20, 20, -1000, 1000, 0, 100, 5};
    request.maxEndStability = 9;
    const std::unique_ptr<PCPrimer> primer = PBoulderAnswer::MakePrimer("ACGTTGCAAGCTTCGAGCTA", 0, true);
    // The stability is passed in by the caller as the second argument, so the same oligo can be
    // tried on the limit of 9 and just over it.
    EXPECT_TRUE(request.AcceptsPrimer(*primer, 9));
    EXPECT_FALSE(request.AcceptsPrimer(*primer, 9.01));
}

// As primer3 writes them: a strand's explanation names only the steps that refused some.
TEST_F(Primer3Command, AStrandsExplanationNamesOnlyTheStepsThatRefused)
{
    const std::string answer = Answer({}, Record(false));
    for (const std::string tag : {"PRIMER_LEFT_EXPLAIN=", "PRIMER_RIGHT_EXPLAIN="}) {
        const std::size_t at = answer.find(tag);
        ASSERT_NE(at, std::string::npos) << answer;
        // Cuts out the value alone: from the end of the tag up to the end of its line.
        std::istringstream parts(answer.substr(at + tag.size(), answer.find('\n', at) - at - tag.size()));
        for (std::string part; std::getline(parts, part, ',');) {
            // The totals at both ends of the line are not refusals, so a count of 0 there is not
            // held against it.
            if (part.find("considered") != std::string::npos || part.find("ok") != std::string::npos)
                continue;
            // The count follows the last space, since a reason may itself be several words: "low
            // tm 12" gives 12.
            EXPECT_GT(std::stol(part.substr(part.rfind(' ') + 1)), 0) << tag << part;
        }
    }
}

// The table for people shows each pair's probe under its primers, and no probe row without one.
TEST_F(Primer3Command, TheTableForPeopleShowsAProbeRowForEachPairWithOne)
{
    const std::string withProbe = Answer({"--format-output"}, Record(true));
    // Without this, an answer with no pairs would satisfy the comparison below as 0 equal to 0.
    ASSERT_GT(CountOf(withProbe, "PRODUCT SIZE:"), 0u) << withProbe;
    EXPECT_EQ(CountOf(withProbe, "INTERNAL OLIGO"), CountOf(withProbe, "PRODUCT SIZE:")) << withProbe;
    const std::string withoutProbe = Answer({"--format-output"}, Record(false));
    ASSERT_GT(CountOf(withoutProbe, "PRODUCT SIZE:"), 0u) << withoutProbe;
    EXPECT_EQ(CountOf(withoutProbe, "INTERNAL OLIGO"), 0u) << withoutProbe;
}

// A given primer is the left or right primer of every pair answered, at its place in the
// template: the search is for its partner alone.
TEST_F(Primer3Command, AGivenPrimerIsInEveryPairAnswered)
{
    std::mt19937 engine(11u);
    std::string letters;
    for (int i = 0; i < 1000; ++i)
        letters += "ACGT"[engine() % 4];
    // Bases 117 to 136; a left primer's place is its first base and its length.
    const std::string left = letters.substr(117, 20);
    // Taken from bases 934 to 953 and turned to the other strand. A right primer's place is its 5'
    // end, which is the highest base it covers: 934 + 20 - 1 = 953.
    const std::string right = PSequenceAlphabet::ReverseComplement(letters.substr(934, 20));
    const struct {
        std::string tag, sequence, placeTag, place;
    } cases[] = {{"SEQUENCE_PRIMER", left, "PRIMER_LEFT_", "117,20"},
                 {"SEQUENCE_PRIMER_REVCOMP", right, "PRIMER_RIGHT_", "953,20"}};
    for (const auto& given : cases) {
        // Products of 100 to 900 leave room for partners: a left primer for the given right one
        // may start anywhere from 954 - 900 = 54 to 854.
        const std::string answer = Answer({}, "SEQUENCE_ID=t\nSEQUENCE_TEMPLATE=" + letters + "\n" + given.tag + "=" +
                                                  given.sequence + "\nPRIMER_PRODUCT_SIZE_RANGE=100-900\n=\n");
        // The "=" in the part matters: the answer repeats the record's PRIMER_PRODUCT_SIZE_RANGE
        // tag, which would be counted as a pair without it.
        const std::size_t pairs = CountOf(answer, "_PRODUCT_SIZE=");
        ASSERT_GT(pairs, 0u) << given.tag << '\n' << answer;
        for (std::size_t i = 0; i < pairs; ++i) {
            const std::string head = given.placeTag + std::to_string(i);
            // The "=" after the number and the line end after the value make this an exact match,
            // so PRIMER_LEFT_1 is not found in PRIMER_LEFT_10 and 117,20 not in a longer figure.
            EXPECT_NE(answer.find(head + "=" + given.place + "\n"), std::string::npos) << head << '\n' << answer;
            EXPECT_NE(answer.find(head + "_SEQUENCE=" + given.sequence + "\n"), std::string::npos) << answer;
        }
    }
}

// Without the explanations the search reads its pairs only as far as the answer takes them, and
// the best left primer's partners from the most that may be kept; with them it makes every pair.
// On seeded 1 kb records, as many as the answer holds (the first five) and the first of them
// that suit the record alone (a narrow Tm), the pairs answered are the same.
TEST_F(Primer3Command, ThePairsReadAloneAreThoseOfTheWholeSearch)
{
    std::string records;
    // Forty templates from forty seeds. The even ones also get a Tm window of one degree, which
    // refuses many primers and makes the search read further before it has enough.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 engine(seed);
        std::string letters;
        for (int i = 0; i < 1000; ++i)
            letters += "ACGT"[engine() % 4];
        records += "SEQUENCE_ID=t" + std::to_string(seed) + "\nSEQUENCE_TEMPLATE=" + letters +
                   "\nPRIMER_MIN_SIZE=18\nPRIMER_OPT_SIZE=20\nPRIMER_MAX_SIZE=22\nPRIMER_PRODUCT_SIZE_RANGE=100-500\n" +
                   (seed % 2 == 0 ? "PRIMER_MIN_TM=59.5\nPRIMER_MAX_TM=60.5\n" : "") + "=\n";
    }
    std::string explained;
    // Puts the flag in front of every record's closing line, so both runs get the same records
    // apart from that one tag.
    std::istringstream lines(Answer({}, std::regex_replace(records, std::regex("\n=\n"), "\nPRIMER_EXPLAIN_FLAG=1\n=\n")));
    for (std::string line; std::getline(lines, line);)
        if (line.find("EXPLAIN") == std::string::npos)
            explained += line + "\n";
    const std::string alone = Answer({}, records);
    // More than one pair per record on average, so the comparison below is not between nearly
    // empty answers.
    ASSERT_GT(CountOf(alone, "_PRODUCT_SIZE="), 40u) << alone;
    // The whole text is compared, so the order of the pairs and every figure given for them must
    // agree, not just which pairs were found.
    EXPECT_EQ(alone, explained);
}

// The input and settings files as a user hands them over: a value holds everything after its
// tag's first "=", further "=" and spaces too, and either file may end its lines with CR LF.
// With no pair to return, each answer is known by hand: the record's own tags, then none found.
TEST_F(Primer3Command, ValuesKeepTheirEqualsSignsAndBothFilesMayEndLinesWithCrLf)
{
    // 140 bases: room for the shortest product the search makes by default, 100 bases.
    const std::string templateLetters = "ACGTTGCAAGCTTCGAGCTAGGATCCTAGGCTTACGAGTCCAATTGGCCAATCGATCGTTAGCCGGCATG"
                                        "TTGACCGGTACAGTCCATGGAACCTTGGCATGCAAGGTTCTCGAGTTAACGGATCCTGATCAGCTGCAGT";
    // What follows the record's own tags when nothing is returned: a count of 0 for each kind,
    // then the closing line.
    const std::string noneFound = "PRIMER_LEFT_NUM_RETURNED=0\nPRIMER_RIGHT_NUM_RETURNED=0\n"
                                  "PRIMER_INTERNAL_NUM_RETURNED=0\nPRIMER_PAIR_NUM_RETURNED=0\n=\n";
    const std::string header = "Primer3 File - http://primer3.org\nP3_FILE_TYPE=settings\n\n";
    const std::string crLfHeader = "Primer3 File - http://primer3.org\r\nP3_FILE_TYPE=settings\r\n\r\n";
    struct Case {
        const char* what;
        std::string settings;  // none when empty
        std::string records;
        int status;
        std::string answer;
        std::string errors;
    };
    // "2=3" is refused whole rather than read as 2, and the id "= a = b " keeps its first "=" and
    // its last space, even in the message. These records have no template, yet the bad value is
    // what is reported. Settings tags are not repeated in the answer, and CR LF input is answered
    // with LF. A CR left on "300-100" would show in the message.
    const Case cases[] = {
        {"a value with = in it", "", "SEQUENCE_ID=probe=one\nPRIMER_NUM_RETURN=2=3\n=\n", 2,
         "SEQUENCE_ID=probe=one\nPRIMER_NUM_RETURN=2=3\nPRIMER_ERROR=Illegal PRIMER_NUM_RETURN value: 2=3\n=\n",
         "probe=one: error: Illegal PRIMER_NUM_RETURN value: 2=3\n"},
        {"a value that begins with = and holds spaces", "", "SEQUENCE_ID== a = b \nPRIMER_EXPLAIN_FLAG==1\n=\n", 2,
         "SEQUENCE_ID== a = b \nPRIMER_EXPLAIN_FLAG==1\nPRIMER_ERROR=Illegal PRIMER_EXPLAIN_FLAG value: =1\n=\n",
         "= a = b : error: Illegal PRIMER_EXPLAIN_FLAG value: =1\n"},
        {"a settings value with = in it", header + "P3_FILE_ID=mine=two\nPRIMER_NUM_RETURN=0\n=\n",
         "SEQUENCE_ID=s\nSEQUENCE_TEMPLATE=" + templateLetters + "\n=\n", 1,
         "SEQUENCE_ID=s\nSEQUENCE_TEMPLATE=" + templateLetters + "\n" + noneFound, ""},
        {"CR LF in both files", crLfHeader + "P3_FILE_ID=crlf\r\nPRIMER_NUM_RETURN=0\r\n=\r\n",
         "SEQUENCE_ID=line ends\r\nSEQUENCE_TEMPLATE=" + templateLetters + "\r\n=\r\n", 1,
         "SEQUENCE_ID=line ends\nSEQUENCE_TEMPLATE=" + templateLetters + "\n" + noneFound, ""},
        {"CR LF in the settings file, its value refused whole",
         crLfHeader + "PRIMER_PRODUCT_SIZE_RANGE=300-100\r\n=\r\n", "SEQUENCE_ID=c\n=\n", 2,
         "SEQUENCE_ID=c\nPRIMER_ERROR=Illegal PRIMER_PRODUCT_SIZE_RANGE value: 300-100\n=\n",
         "c: error: Illegal PRIMER_PRODUCT_SIZE_RANGE value: 300-100\n"},
    };
    for (const Case& one : cases) {
        // The file names are the same in every round, so the errors file is written empty first; a
        // message left from the case before would fail those that expect none.
        const std::string input = home.Write("records.txt", one.records);
        const std::string errors = home.Write("errors.txt", "");
        std::vector<std::string> words = {"primer3", input, "--error", errors, "--home", home.Path()};
        // The option is left out altogether when a case has no settings, since an empty file would
        // be refused for its missing header.
        if (!one.settings.empty())
            words.insert(words.end(), {"--p3-settings-file", home.Write("settings.p3", one.settings)});
        const CliProcess::Outcome run = CliProcess::Run(words);
        // The status tells the outcomes apart: 2 for a record with an error, 1 for a sound record
        // with nothing found.
        EXPECT_EQ(run.status, one.status) << one.what << '\n' << run.err;
        EXPECT_EQ(run.out, one.answer) << one.what;
        // This reads the errors file back as text; it is not the helper of the same name at the
        // top, which splits records.
        EXPECT_EQ(TemporaryFolder::ReadAll(errors), one.errors) << one.what;
    }
}
