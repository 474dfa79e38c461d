#include "align/PAlignRunFolder.h"
#include "align/PMSAlignParameter.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWFile.h"
#include "platform/collect/RWOrdered.h"

#include <gtest/gtest.h>

#include <clocale>
#include <initializer_list>
#include <vector>

namespace {

class NameList {
public:
    NameList(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            list_.append(new RWCollectableString(name));
    }
    ~NameList() { list_.clearAndDestroy(); }
    const RWOrdered* get() const { return &list_; }

private:
    RWOrdered list_;
};

// The parameter set as the sequence document builds it.
class AlignParameterTest : public testing::Test {
protected:
    PMSAlignParameter Parameters() const
    {
        return PMSAlignParameter(protein_.get(), dna_.get(), protein_.get(), dna_.get(), orders_.get(),
                                 formats_.get());
    }

    std::vector<RWCString> Expected(std::initializer_list<RWCString> options) const
    {
        std::vector<RWCString> arguments{RWCString("/home/ann/data/clustalw"), "/INFILE=" + run_.GetInputPath()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return arguments;
    }

    RWCString OutFile() const { return "/OUTFILE=" + run_.GetOutputPath(); }

    NameList protein_{"BLOSUM30", "PAM350", "Gonnet250", "Identity"};
    NameList dna_{"IUB", "ClustalW"};
    NameList orders_{"Aligned", "Input"};
    NameList formats_{"CLUSTALW", "NBRF/PIR", "PHYLIP", "GCG/MSF"};
    PAlignRunFolder run_;
    const RWCString dataFolder_ = "/home/ann/data/";
};

} // namespace

TEST_F(AlignParameterTest, DefaultsGiveOnlyTheFilesInSlowMode)
{
    PMSAlignParameter parameters = Parameters();
    ASSERT_TRUE(run_.IsValid()) << run_.ErrorText();
    EXPECT_EQ(parameters.BuildCommandLine(dataFolder_, run_), Expected({OutFile()}));
    EXPECT_EQ(parameters.GetInputFile(), run_.GetInputPath());
}

TEST_F(AlignParameterTest, DefaultsGiveOnlyQuickTreeInFastMode)
{
    PMSAlignParameter parameters = Parameters();
    parameters.SetSlowPairwise(0);
    EXPECT_EQ(parameters.BuildCommandLine(dataFolder_, run_), Expected({"/score=percent", "/quicktree"}));
}

TEST_F(AlignParameterTest, PairwiseValuesAppearOnlyInTheirMode)
{
    PMSAlignParameter parameters = Parameters();
    parameters.SetPairwiseGapOpen(15);
    parameters.SetPairwiseDnaMatrix("ClustalW");
    parameters.SetKTuple(2);
    EXPECT_EQ(parameters.BuildCommandLine(dataFolder_, run_),
              Expected({"/PWDNAMATRIX=ClustalW", "/PWGAPOPEN=15.000000", OutFile()}));
    parameters.SetSlowPairwise(0);
    EXPECT_EQ(parameters.BuildCommandLine(dataFolder_, run_),
              Expected({"/KTUPLE=2", "/score=percent", "/quicktree"}));
}

TEST_F(AlignParameterTest, MultipleAlignmentValuesFollowInBothModes)
{
    PMSAlignParameter parameters = Parameters();
    parameters.SetDnaMatrix("ClustalW");
    parameters.SetGapOpen(12.5);
    parameters.SetGapExtension(0.2);
    parameters.SetDelayDivergence(35);
    parameters.SetTransitionWeight(1.0);
    EXPECT_EQ(parameters.BuildCommandLine(dataFolder_, run_),
              Expected({OutFile(), "/dnamatrix=ClustalW", "/gapopen=12.500000", "/GAPEXT=0.200000", "/MAXDIV=35",
                        "/TRANSWEIGHT=1.000000"}));
    parameters.SetDnaMatrix("IUB");
    parameters.SetGapOpen(10);
    parameters.SetGapExtension(0.05);
    parameters.SetDelayDivergence(40);
    parameters.SetTransitionWeight(0.5);
    EXPECT_EQ(parameters.BuildCommandLine(dataFolder_, run_), Expected({OutFile()}));
}

TEST_F(AlignParameterTest, NumbersAreFormattedInTheCLocale)
{
    const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    PMSAlignParameter parameters = Parameters();
    parameters.SetGapOpen(12.5);
    std::vector<RWCString> arguments = parameters.BuildCommandLine(dataFolder_, run_);
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(arguments.back(), RWCString("/gapopen=12.500000")) << (german ? "de_DE" : "no de_DE locale");
}

TEST_F(AlignParameterTest, SettersKeepTheOldValueOutsideTheirRange)
{
    PMSAlignParameter p = Parameters();
    EXPECT_EQ(p.SetPairGap(1), 1);
    EXPECT_EQ(p.SetPairGap(500), 500);
    EXPECT_EQ(p.SetPairGap(0), 500);
    EXPECT_EQ(p.SetPairGap(501), 500);
    EXPECT_EQ(p.SetKTuple(5), 1);
    EXPECT_EQ(p.SetTopDiagonals(51), 5);
    EXPECT_EQ(p.SetWindowSize(0), 5);
    EXPECT_EQ(p.SetTransitionWeight(0.0), 0.0);
    EXPECT_EQ(p.SetTransitionWeight(1.0), 1.0);
    EXPECT_EQ(p.SetTransitionWeight(1.01), 1.0);
    EXPECT_EQ(p.SetPairwiseGapExtension(10.0), 10.0);
    EXPECT_EQ(p.SetPairwiseGapExtension(10.5), 10.0);
    EXPECT_EQ(p.SetGapOpen(-0.1), 10.0);
    EXPECT_EQ(p.SetGapExtension(std::numeric_limits<double>::quiet_NaN()), 0.05);
    EXPECT_EQ(p.SetDnaMatrix("iub"), RWCString("IUB"));
    EXPECT_EQ(p.SetPairwiseDnaMatrix("BLOSUM30"), RWCString("IUB"));
}

TEST_F(AlignParameterTest, DelayDivergenceIsTruncatedBeforeTheCheck)
{
    PMSAlignParameter p = Parameters();
    EXPECT_EQ(p.SetDelayDivergence(100.9), 100);
    EXPECT_EQ(p.SetDelayDivergence(-0.5), 0);
    EXPECT_EQ(p.SetDelayDivergence(101.0), 0);
    EXPECT_EQ(p.SetDelayDivergence(1e300), 0);
    EXPECT_EQ(p.SetDelayDivergence(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST_F(AlignParameterTest, WithoutNameListsNoMatrixIsTakenAndTheStoredOneIsAlwaysWritten)
{
    RWFile file = RWFile::fromMemory("");
    Parameters().Save(file);
    file.SeekToBegin();
    PMSAlignParameter parameters;
    parameters.restoreGuts(file);
    EXPECT_EQ(parameters.GetDnaMatrixList(), nullptr);
    EXPECT_TRUE(parameters.DefaultDnaMatrix().isNull());
    EXPECT_EQ(parameters.SetDnaMatrix("ClustalW"), RWCString("IUB"));
    std::vector<RWCString> arguments = parameters.BuildCommandLine(dataFolder_, run_);
    EXPECT_EQ(arguments.back(), RWCString("/dnamatrix=IUB"));
}

TEST_F(AlignParameterTest, CopySharesTheNameLists)
{
    PMSAlignParameter parameters = Parameters();
    auto* copy = static_cast<PMSAlignParameter*>(parameters.copy());
    EXPECT_EQ(copy->GetDnaMatrixList(), parameters.GetDnaMatrixList());
    EXPECT_EQ(copy->GetDnaMatrixList()->entries(), 2u);
    delete copy;
}

TEST_F(AlignParameterTest, SavedRecordRestoresEveryStoredValue)
{
    PMSAlignParameter saved = Parameters();
    saved.SetSlowPairwise(0);
    saved.SetPairwiseGapOpen(20);
    saved.SetPairwiseGapExtension(0.3);
    saved.SetPairwiseDnaMatrix("ClustalW");
    saved.SetKTuple(3);
    saved.SetTopDiagonals(7);
    saved.SetWindowSize(8);
    saved.SetGapOpen(11);
    saved.SetGapExtension(0.4);
    saved.SetDnaMatrix("ClustalW");
    saved.SetTransitionWeight(0.75);
    saved.SetDelayDivergence(33);
    RWFile file = RWFile::fromMemory("");
    saved.Save(file);

    PMSAlignParameter restored = Parameters();
    restored.SetInputFile("/somewhere/in.seq");
    file.SeekToBegin();
    restored.restoreGuts(file);
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(restored.IsSlowPairwise(), 0);
    EXPECT_EQ(restored.GetPairwiseGapOpen(), 20);
    EXPECT_EQ(restored.GetPairwiseGapExtension(), 0.3);
    EXPECT_EQ(restored.GetPairwiseDnaMatrix(), RWCString("ClustalW"));
    EXPECT_EQ(restored.GetKTuple(), 3);
    EXPECT_EQ(restored.GetTopDiagonals(), 7);
    EXPECT_EQ(restored.GetWindowSize(), 8);
    EXPECT_EQ(restored.GetGapOpen(), 11);
    EXPECT_EQ(restored.GetGapExtension(), 0.4);
    EXPECT_EQ(restored.GetDnaMatrix(), RWCString("ClustalW"));
    EXPECT_EQ(restored.GetTransitionWeight(), 0.75);
    EXPECT_EQ(restored.GetDelayDivergence(), 33);
    EXPECT_EQ(restored.GetInputFile(), RWCString("/somewhere/in.seq"));
    EXPECT_EQ(restored.GetDnaMatrixList()->entries(), 2u);
}
