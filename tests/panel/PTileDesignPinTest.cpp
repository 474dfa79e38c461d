/*
 * Lays out a default panel on the whole of lambda and another on an alignment of variants of its
 * first 15,000 bases, then compares each, as text, with a kept file. Written turns the design into
 * that text and Kept loads the file, so one differing character fails the test.
 */
#include "PanelRun.h"
#include "panel/PTileExport.h"
#include "panel/PTileInputReader.h"
#include "support/MutatedGenomes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The panels the designer lays out on lambda and on its twenty-copy variant set, written down
// once and kept: the designer's speed-ups must not move a primer, a gap or a pool's worst dimer.
std::string Written(const PTileDesign& design)
{
    std::ostringstream text;
    PTileExport::WritePrimerBed(design, PTileExport::BedForm::kSevenColumns, text);
    for (const PTileDesign::Gap& gap : design.GetGaps())
        text << "gap " << gap.start << ' ' << gap.end << ' ' << PTileDesign::Gap::Describe(gap.reason) << '\n';
    for (const PTileDesign::PoolDimer& dimer : design.GetPoolDimers()) {
        // -1 stands for a missing primer. The energy is written with the stream's default six
        // significant digits, so a smaller change goes unseen.
        text << "pool " << dimer.pool << " worst " << (dimer.first ? long(*dimer.first) : -1L) << ' '
             << (dimer.second ? long(*dimer.second) : -1L) << ' ' << dimer.freeEnergy << '\n';
    }
    return text.str();
}

std::string Kept(const std::string& name)
{
    // A file that cannot be opened gives an empty string, not an error, so it shows up as a failed
    // comparison.
    std::ifstream file(std::string(VANTIRO_FIXTURES) + "/panel/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(PTileDesignPin, LambdaPanelIsTheOneKept)
{
    const std::optional<std::string> genome = PanelRun::LambdaGenome();
    if (!genome)
        GTEST_SKIP() << PanelRun::kLambdaFile << " is missing: install Debian's bowtie2-examples";
    PanelRun run;
    EXPECT_EQ(Written(run.Design(PTileRequest::MakeDefault(), PTileReference("lambda", *genome))),
              Kept("lambda.design"));
}

TEST(PTileDesignPin, VariantSetPanelIsTheOneKept)
{
    const std::optional<std::string> genome = PanelRun::LambdaGenome();
    if (!genome)
        GTEST_SKIP() << PanelRun::kLambdaFile << " is missing: install Debian's bowtie2-examples";
    // The kept file holds for exactly these arguments; changing one calls for a new
    // variants.design.
    const MutatedGenomes genomes(genome->substr(0, 15000), 20, 2718, 250);
    const PTileInputReader::Outcome read = PTileInputReader::ReadText(genomes.AlignedFasta("lambda"), "set.fa");
    ASSERT_TRUE(read.reference) << read.error;
    PanelRun run;
    EXPECT_EQ(Written(run.Design(PTileRequest::MakeDefault(), *read.reference)), Kept("variants.design"));
}

}  // namespace
