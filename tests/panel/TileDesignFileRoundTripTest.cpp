// Panel designs drawn at random, written as a design file and read back: every field of the
// request, the reference, the amplicons with their primers, the gaps and the pools' dimers
// comes back as it was, and the file read back is written as the same text.
#include "panel/PTileDesignFile.h"
#include "PanelSample.h"
#include "support/GeneratedSequences.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <vector>

namespace {

// Any text of one word: what a scheme is named.
rc::Gen<std::string> OneWord()
{
    // inRange leaves out its upper bound, so the characters run from '!' (33) to '~' (126),
    // without the space (32) that would make two words.
    return rc::gen::nonEmpty(rc::gen::container<std::string>(rc::gen::inRange<char>(33, 127)));
}

// A path may hold spaces, tabs and bytes of any script, but no line end; a file name holds no
// zero byte.
rc::Gen<std::string> PathText()
{
    // The text may come out empty; a caller that needs a name wraps it in nonEmpty.
    return rc::gen::container<std::string>(
        rc::gen::suchThat(rc::gen::arbitrary<char>(), [](char c) { return c != '\n' && c != '\0'; }));
}

// A reference read from a file other than FASTA is named after the file, so its name is a path's.
rc::Gen<std::string> ReferenceName()
{
    return rc::gen::oneOf(OneWord(), rc::gen::nonEmpty(PathText()));
}

// NaN and the infinities are dropped; any other value may be drawn, however large or small, since
// the file has to keep the number and not judge it.
rc::Gen<float> FiniteFloat()
{
    return rc::gen::suchThat(rc::gen::arbitrary<float>(), [](float value) { return std::isfinite(value); });
}

// Compares the bytes, not the values: 0.0f and -0.0f are equal under == but differ here, and a
// number rounded in its last bit on the way through the text fails.
bool SameBits(float one, float other)
{
    return std::memcmp(&one, &other, sizeof one) == 0;
}

// Draws one primer for a reference longer than 30 bases. The start is at most referenceLength -
// 31, so even 30 letters end inside the reference. The * on a generator draws from the property
// being run, so this and the other drawing helpers work only within one.
PTileDesign::Primer DrawnPrimer(int32_t referenceLength)
{
    PTileDesign::Primer primer;
    primer.sequence = *GeneratedSequences::Bases(15, 30, "ACGTRYKMSWN");
    primer.start = *rc::gen::inRange<int32_t>(0, referenceLength - 30);
    primer.end = primer.start + int32_t(primer.sequence.size());
    // A degenerate primer has no Tm, as the designer gives it none.
    if (primer.sequence.find_first_not_of("ACGT") == std::string::npos)
        primer.tm = *FiniteFloat();
    primer.gcPercent = *FiniteFloat();
    primer.freeEnergy = *FiniteFloat();
    primer.degeneracy = *FiniteFloat();
    // Half the primers get a rating of 0 to 100; the others keep what a new primer holds, so both
    // forms pass through the file.
    if (*rc::gen::arbitrary<bool>())
        primer.rating = *rc::gen::inRange(0, 101);
    return primer;
}

// Draws the fields that ExpectSameRequest compares and leaves the others at their defaults; a
// field added to one belongs in the other. The values are drawn apart from one another, so a
// request may be one that Refusal turns down, and the property discards it.
PTileRequest DrawnRequest(int32_t referenceLength)
{
    PTileRequest request = PTileRequest::MakeDefault();
    request.scheme = *OneWord();
    request.pools = *rc::gen::inRange(1, 5);
    request.ampliconLength = *rc::gen::inRange(200, 600);
    request.ampliconTolerance = *rc::gen::inRange(0, 100);
    request.overlap = *rc::gen::inRange(0, 60);
    // Whole thousandths as a fraction of 1: a drawn 25 gives 0.025, which is 2.5 %.
    request.variationThreshold = *rc::gen::inRange(0, 1000) / 1000.0;
    request.dimerThreshold = *FiniteFloat();
    // The inner draw settles how many files there are, 0 to 2, before their names are drawn.
    request.criteria.offTarget.files = *rc::gen::container<std::vector<std::string>>(
        *rc::gen::inRange<std::size_t>(0, 3), rc::gen::nonEmpty(PathText()));
    if (*rc::gen::arbitrary<bool>()) {
        const int32_t start = *rc::gen::inRange<int32_t>(0, referenceLength / 2);
        // A region has at least 700 bases, more than the longest amplicon with its tolerance, 599
        // + 99 = 698. It also ends inside the reference: with 2000 bases the start is at most 999
        // and the length at most 999, so the end is at most 1998.
        request.regions.push_back({start, start + *rc::gen::inRange<int32_t>(700, referenceLength / 2)});
    }
    return request;
}

// Draws a design that fits its reference but need not be a sensible panel: amplicons of one pool
// may overlap, and primers need not lie on their amplicon's ends. The order counts, as the pools
// bound each amplicon's pool and the primers added bound the dimers' indices.
PTileDesign DrawnDesign()
{
    const int32_t referenceLength = *rc::gen::inRange<int32_t>(2000, 50000);
    PTileDesign design(DrawnRequest(referenceLength), *ReferenceName(), referenceLength);
    const int amplicons = *rc::gen::inRange(0, 5);
    for (int i = 0; i < amplicons; ++i) {
        PTileDesign::Amplicon amplicon;
        amplicon.pool = *rc::gen::inRange(1, design.GetRequest().pools + 1);
        amplicon.start = *rc::gen::inRange<int32_t>(0, referenceLength - 700);
        // At most 699 bases after a start of at most referenceLength - 701, so the end stays
        // inside the reference.
        amplicon.end = amplicon.start + *rc::gen::inRange<int32_t>(100, 700);
        amplicon.offTargets = *rc::gen::inRange(0, 10);
        design.AddAmplicon(amplicon, DrawnPrimer(referenceLength), DrawnPrimer(referenceLength));
    }
    const int gaps = *rc::gen::inRange(0, 3);
    for (int i = 0; i < gaps; ++i) {
        const int32_t start = *rc::gen::inRange<int32_t>(0, referenceLength - 1);
        // The end is drawn from start + 1 up to referenceLength itself, so a gap holds at least
        // one base and may reach the last one.
        design.AddGap({start, *rc::gen::inRange<int32_t>(start + 1, referenceLength + 1),
                       *rc::gen::element(PTileDesign::GapReason::kNoPrimerPasses,
                                         PTileDesign::GapReason::kOnlyVariablePositions,
                                         PTileDesign::GapReason::kDimerConflicts, PTileDesign::GapReason::kPoolProducts)});
    }
    std::vector<PTileDesign::PoolDimer> dimers;
    // One entry for each pool in order, including a pool that no amplicon was drawn for.
    for (int pool = 1; pool <= design.GetRequest().pools; ++pool) {
        PTileDesign::PoolDimer dimer;
        dimer.pool = pool;
        // Without primers there is no index to draw, so the size is tested first. An entry without
        // a pair keeps the indices a new PoolDimer has, and both indices may name the same primer.
        if (design.GetPrimers().size() > 0 && *rc::gen::arbitrary<bool>()) {
            dimer.first = *rc::gen::inRange<std::size_t>(0, design.GetPrimers().size());
            dimer.second = *rc::gen::inRange<std::size_t>(0, design.GetPrimers().size());
        }
        dimer.freeEnergy = *FiniteFloat();
        dimers.push_back(dimer);
    }
    design.SetPoolDimers(dimers);
    design.SetCancelled(*rc::gen::arbitrary<bool>());
    return design;
}

// RC_ASSERT leaves the property at the first field that differs, and RapidCheck then looks for a
// smaller design that fails too.
void ExpectSamePrimer(const PTileDesign::Primer& read, const PTileDesign::Primer& written)
{
    RC_ASSERT(read.name == written.name);
    RC_ASSERT(read.sequence == written.sequence);
    RC_ASSERT(read.start == written.start);
    RC_ASSERT(read.end == written.end);
    RC_ASSERT(read.forward == written.forward);
    RC_ASSERT(read.pool == written.pool);
    // Both must have a Tm or both lack one; only after this check can the next line read the two
    // values.
    RC_ASSERT(read.tm.has_value() == written.tm.has_value());
    RC_ASSERT(!written.tm || SameBits(*read.tm, *written.tm));
    RC_ASSERT(SameBits(read.gcPercent, written.gcPercent));
    RC_ASSERT(SameBits(read.freeEnergy, written.freeEnergy));
    RC_ASSERT(SameBits(read.degeneracy, written.degeneracy));
    RC_ASSERT(read.rating == written.rating);
}

// The dimer threshold is compared by its bits, as the primers' floats are; the other fields by ==.
void ExpectSameRequest(const PTileRequest& read, const PTileRequest& written)
{
    RC_ASSERT(read.scheme == written.scheme);
    RC_ASSERT(read.regions == written.regions);
    RC_ASSERT(read.ampliconLength == written.ampliconLength);
    RC_ASSERT(read.ampliconTolerance == written.ampliconTolerance);
    RC_ASSERT(read.overlap == written.overlap);
    RC_ASSERT(read.pools == written.pools);
    RC_ASSERT(read.variationThreshold == written.variationThreshold);
    RC_ASSERT(SameBits(read.dimerThreshold, written.dimerThreshold));
    RC_ASSERT(read.criteria.offTarget.files == written.criteria.offTarget.files);
}

// Each list's length is compared before its items, so that no index runs past the shorter list.
// The order of the items counts as well.
void ExpectSameParts(const PTileDesign& read, const PTileDesign& written)
{
    RC_ASSERT(read.GetAmplicons().size() == written.GetAmplicons().size());
    for (std::size_t i = 0; i < written.GetAmplicons().size(); ++i) {
        const PTileDesign::Amplicon& one = read.GetAmplicons()[i];
        const PTileDesign::Amplicon& other = written.GetAmplicons()[i];
        // The number and the left and right indices are not set by DrawnDesign, yet they have to
        // match too.
        RC_ASSERT(std::tie(one.number, one.pool, one.start, one.end, one.left, one.right, one.offTargets) ==
                  std::tie(other.number, other.pool, other.start, other.end, other.left, other.right, other.offTargets));
    }
    RC_ASSERT(read.GetPrimers().size() == written.GetPrimers().size());
    for (std::size_t i = 0; i < written.GetPrimers().size(); ++i)
        ExpectSamePrimer(read.GetPrimers()[i], written.GetPrimers()[i]);
    RC_ASSERT(read.GetGaps().size() == written.GetGaps().size());
    for (std::size_t i = 0; i < written.GetGaps().size(); ++i) {
        const PTileDesign::Gap& one = read.GetGaps()[i];
        const PTileDesign::Gap& other = written.GetGaps()[i];
        RC_ASSERT(std::tie(one.start, one.end, one.reason) == std::tie(other.start, other.end, other.reason));
    }
    RC_ASSERT(read.GetPoolDimers().size() == written.GetPoolDimers().size());
    for (std::size_t i = 0; i < written.GetPoolDimers().size(); ++i) {
        const PTileDesign::PoolDimer& one = read.GetPoolDimers()[i];
        const PTileDesign::PoolDimer& other = written.GetPoolDimers()[i];
        RC_ASSERT(std::tie(one.pool, one.first, one.second) == std::tie(other.pool, other.first, other.second));
        // Kept out of the tie above, whose == would let 0.0f pass for -0.0f.
        RC_ASSERT(SameBits(one.freeEnergy, other.freeEnergy));
    }
}

}  // namespace

RC_GTEST_PROP(TileDesignFileRoundTrip, ADesignWrittenAndReadBackIsTheSameDesign, ())
{
    const PTileDesign design = DrawnDesign();
    // A refused request discards the case instead of failing it, so the round trip is tested only
    // on requests that suit their reference's length.
    RC_PRE(design.GetRequest().Refusal(design.GetReferenceLength()).empty());
    const std::string referencePath = *PathText();
    const std::string text = PTileDesignFile::Format(design, referencePath);
    const PTileDesignFile::Loaded loaded = PTileDesignFile::Parse(text, "drawn.tile");
    // Stops here with the parser's own message, since the design is dereferenced below.
    if (!loaded.design)
        RC_FAIL(loaded.error);
    RC_ASSERT(loaded.referencePath == referencePath);
    const PTileDesign& read = *loaded.design;
    RC_ASSERT(read.GetReferenceName() == design.GetReferenceName());
    RC_ASSERT(read.GetReferenceLength() == design.GetReferenceLength());
    RC_ASSERT(read.WasCancelled() == design.WasCancelled());
    ExpectSameRequest(read.GetRequest(), design.GetRequest());
    ExpectSameParts(read, design);
    // Covers whatever Format writes beyond the fields compared above.
    RC_ASSERT(PTileDesignFile::Format(read, loaded.referencePath) == text);
}

// A reference file named with a tab, saved and opened again from the file.
TEST(TileDesignFileRoundTrip, AReferencePathHoldingATabIsSavedAndOpensAgain)
{
    TemporaryFolder folder;
    const std::string path = folder.PathOf("drawn.tile");
    std::string error;
    ASSERT_TRUE(PTileDesignFile::Write(path, SampleDesign(), "a\tb.fa", error)) << error;
    const PTileDesignFile::Loaded loaded = PTileDesignFile::Read(path);
    // An ASSERT, not an EXPECT, because the lines below read through the design.
    ASSERT_TRUE(loaded.design) << loaded.error;
    EXPECT_EQ(loaded.referencePath, "a\tb.fa");
    EXPECT_EQ(loaded.design->GetReferenceName(), "chr");
}

// A line break the file's lines cannot hold: the save is refused by name and the file saved
// before stays as it was, with nothing left beside it.
TEST(TileDesignFileRoundTrip, ALineBreakInAFileNameIsRefusedAndTheOldFileKept)
{
    TemporaryFolder folder;
    const std::string path = folder.PathOf("drawn.tile");
    // The old content is plain text that no design would be written as, so any write to the file
    // shows.
    TemporaryFolder::WriteAll(path, "an earlier design\n");
    PTileDesign background = SampleDesign();
    PTileRequest request = background.GetRequest();
    // The break is in the second name, so looking at the first background file alone would not
    // find it.
    request.criteria.offTarget.files = {"/g/host.fa", "/g/x\ny.fa"};
    // Each case has its line break in one place only: the reference's path, its name, or a
    // background file. The tab in the second case's path is allowed, so the refusal must name the
    // reference.
    const struct {
        PTileDesign design;
        std::string referencePath;
        std::string refusal;
    } cases[] = {
        {SampleDesign(), "a\nb.fa",
         "The reference file \"a\nb.fa\" has a line break in its name; a panel design file cannot hold a line "
         "break. Rename it and design the panel again."},
        {PTileDesign(SampleDesign().GetRequest(), "c\nd", 100), "c\td.gb",
         "The reference \"c\nd\" has a line break in its name; a panel design file cannot hold a line break. "
         "Rename it and design the panel again."},
        {PTileDesign(request, "chr", 100), "chr.fa",
         "The background file \"/g/x\ny.fa\" has a line break in its name; a panel design file cannot hold a line "
         "break. Rename it and design the panel again."},
    };
    // The cases share one path, so the file has to outlast all three refusals.
    for (const auto& refused : cases) {
        std::string error;
        EXPECT_FALSE(PTileDesignFile::Write(path, refused.design, refused.referencePath, error));
        EXPECT_EQ(error, refused.refusal);
        EXPECT_EQ(TemporaryFolder::ReadAll(path), "an earlier design\n");
        // Counts the folder's entries: the old file alone makes 1, and a partly written file left
        // beside it would make 2.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.PathOf("")),
                                std::filesystem::directory_iterator()),
                  1);
    }
}
