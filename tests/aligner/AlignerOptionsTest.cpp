#include "aligner/AlignerOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

TEST(AlignerOptionsTest, SlowModeOptionsBecomeClustalwsArguments)
{
    AlignerOptions options;
    ASSERT_TRUE(options.Parse({"/INFILE=/tmp/run/Testalb2.seq", "/PWDNAMATRIX=ClustalW", "/PWGAPOPEN=15.000000",
                               "/OUTFILE=/tmp/run/Testalb2.aln", "/dnamatrix=ClustalW", "/gapopen=11.500000",
                               "/GAPEXT=0.200000", "/MAXDIV=30", "/TRANSWEIGHT=0.750000"}))
        << options.GetError();
    EXPECT_EQ(options.ClustalwArguments("/tmp/run/.clustalw-1-0.aln"),
              (Arguments{"-INFILE=/tmp/run/Testalb2.seq", "-OUTFILE=/tmp/run/.clustalw-1-0.aln", "-PWDNAMATRIX=ClustalW",
                         "-PWGAPOPEN=15.000000", "-DNAMATRIX=ClustalW", "-GAPOPEN=11.500000", "-GAPEXT=0.200000",
                         "-MAXDIV=30", "-TRANSWEIGHT=0.750000"}));
    EXPECT_EQ(options.GetRunFolder(), "/tmp/run");
    EXPECT_EQ(options.GetOutputFile(), "/tmp/run/Testalb2.aln");
}

TEST(AlignerOptionsTest, FastModeWritesTheAlignmentBesideTheInput)
{
    AlignerOptions options;
    ASSERT_TRUE(options.Parse({"/INFILE=/tmp/run/Testalb2.seq", "/KTUPLE=2", "/TOPDIAGS=7", "/WINDOW=9", "/PAIRGAP=4",
                               "/score=percent", "/quicktree"}))
        << options.GetError();
    EXPECT_EQ(options.GetOutputFile(), "/tmp/run/Testalb2.aln");
    EXPECT_EQ(options.ClustalwArguments(options.GetOutputFile()),
              (Arguments{"-INFILE=/tmp/run/Testalb2.seq", "-OUTFILE=/tmp/run/Testalb2.aln", "-KTUPLE=2", "-TOPDIAGS=7",
                         "-WINDOW=9", "-PAIRGAP=4", "-SCORE=percent", "-QUICKTREE"}));
}

struct RefusedCase {
    Arguments arguments;
    const char* error;
};

class AlignerOptionsRefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(AlignerOptionsRefusedTest, SaysWhy)
{
    AlignerOptions options;
    EXPECT_FALSE(options.Parse(GetParam().arguments));
    EXPECT_NE(options.GetError().find(GetParam().error), std::string::npos) << options.GetError();
}

INSTANTIATE_TEST_SUITE_P(
    Options, AlignerOptionsRefusedTest,
    testing::Values(RefusedCase{{}, "no input file"},
                    RefusedCase{{"/OUTFILE=/tmp/x.aln"}, "no input file"},
                    RefusedCase{{"/INFILE=/tmp/a.seq", "/TREE"}, "unknown option /TREE"},
                    RefusedCase{{"/INFILE=/tmp/a.seq", "/quicktree=1"}, "does not take"},
                    RefusedCase{{"/INFILE=/tmp/a.seq", "/KTUPLE"}, "does not take"},
                    RefusedCase{{"/INFILE=/tmp/a.seq", "/KTUPLE=2x"}, "does not take"},
                    RefusedCase{{"/INFILE=/tmp/a.seq", "/GAPOPEN=1e"}, "does not take"},
                    RefusedCase{{"/INFILE=/tmp/a.seq", "/PWDNAMATRIX=../../etc/passwd"}, "does not take"},
                    RefusedCase{{"/INFILE=/tmp/a.seq", "/score=whatever"}, "does not take"},
                    RefusedCase{{"/INFILE=relative.seq"}, "does not take"},
                    RefusedCase{{"INFILE=/tmp/a.seq"}, "not an option"}));
