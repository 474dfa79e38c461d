#pragma once
// The aligner's parameters: pairwise and multiple alignment values, the weight matrices that
// may be chosen, and the builder of the aligner's argument vector. data/Parameter.tbl holds
// the record that Save writes.

#include "platform/collect/RWCString.h"
#include "platform/collect/RWCollectable.h"

#include <cstdint>
#include <memory>
#include <vector>

class PAlignRunFolder;
class RWOrdered;

class PMSAlignParameter : public RWCollectable {
public:
    static constexpr RWClassID classId = 20626;
    // Stored texts longer than this mean a damaged table.
    static constexpr std::size_t maxStoredText = 64;

    // The built-in values with no name lists.
    PMSAlignParameter();
    // The name lists hold strings (RWCollectableString); the set keeps copies of the names.
    // A list not given stays absent.
    PMSAlignParameter(const RWOrdered* pairwiseProteinMatrices, const RWOrdered* pairwiseDnaMatrices,
                      const RWOrdered* proteinMatrices, const RWOrdered* dnaMatrices,
                      const RWOrdered* outputOrders, const RWOrdered* outputFormats);

    RWCollectable* newSpecies() const override;
    // Shares the name lists with this set.
    RWCollectable* copy() const override;
    RWClassID isA() const override;

    using RWCollectable::restoreGuts;
    // Reads the twenty items that Save writes; a text that is not a plain name (a matrix name
    // with separators, say) or a number that its setter would refuse throws RWExternalErr.
    void restoreGuts(RWFile& file) override;
    void Save(RWFile& file) const;

    RWCString GetInputFile() const { return inputFile_; }
    std::int16_t IsSlowPairwise() const { return slowPairwise_; }
    double GetPairwiseGapOpen() const { return pairwiseGapOpen_; }
    double GetPairwiseGapExtension() const { return pairwiseGapExtension_; }
    RWCString GetPairwiseDnaMatrix() const { return pairwiseDnaMatrix_; }
    int GetPairGap() const { return pairGap_; }
    int GetKTuple() const { return kTuple_; }
    int GetTopDiagonals() const { return topDiagonals_; }
    int GetWindowSize() const { return windowSize_; }
    double GetGapOpen() const { return gapOpen_; }
    double GetGapExtension() const { return gapExtension_; }
    RWCString GetDnaMatrix() const { return dnaMatrix_; }
    double GetTransitionWeight() const { return transitionWeight_; }
    int GetDelayDivergence() const { return delayDivergence_; }
    // The lists themselves; nullptr when not given.
    const RWOrdered* GetPairwiseDnaMatrixList() const { return pairwiseDnaMatrices_.get(); }
    const RWOrdered* GetDnaMatrixList() const { return dnaMatrices_.get(); }

    // Each setter stores a value that passes its check and returns what the field then holds.
    RWCString SetInputFile(const RWCString& path);
    void SetSlowPairwise(std::int16_t slow) { slowPairwise_ = slow; }
    double SetPairwiseGapOpen(double value);
    double SetPairwiseGapExtension(double value);
    RWCString SetPairwiseDnaMatrix(const RWCString& name);
    int SetPairGap(int value);
    int SetKTuple(int value);
    int SetTopDiagonals(int value);
    int SetWindowSize(int value);
    double SetGapOpen(double value);
    double SetGapExtension(double value);
    RWCString SetDnaMatrix(const RWCString& name);
    double SetTransitionWeight(double value);
    // Truncates toward zero before the check.
    int SetDelayDivergence(double value);

    static double DefaultPairwiseGapOpen() { return 10.0; }
    static double DefaultPairwiseGapExtension() { return 0.1; }
    RWCString DefaultPairwiseDnaMatrix() const;
    static int DefaultPairGap() { return 3; }
    static int DefaultKTuple() { return 1; }
    // Also the default window size.
    static int DefaultTopDiagonals() { return 5; }
    static double DefaultGapOpen() { return 10.0; }
    static double DefaultGapExtension() { return 0.05; }
    RWCString DefaultDnaMatrix() const;
    static double DefaultTransitionWeight() { return 0.5; }
    static int DefaultDelayDivergence() { return 40; }

    // The aligner's argument vector: the program "clustalw" in `dataFolder` (which ends in
    // '/'), then one "/NAME=value" option an element, only where a value differs from its
    // default. The input and output files lie in the run's private folder; the input file
    // becomes this set's input file.
    std::vector<RWCString> BuildCommandLine(const RWCString& dataFolder, const PAlignRunFolder& run);

private:
    using NameList = std::shared_ptr<RWOrdered>;
    static NameList CopyNames(const RWOrdered* names);
    void CheckRestoredNumbers(const RWFile& file) const;
    static bool Holds(const NameList& names, const RWCString& name);
    static RWCString FirstName(const NameList& names);
    void AppendPairwiseOptions(std::vector<RWCString>& arguments, const PAlignRunFolder& run) const;
    void AppendMultipleOptions(std::vector<RWCString>& arguments) const;

    RWCString inputFile_;
    std::int16_t slowPairwise_ = 1;
    double pairwiseGapOpen_ = 10.0;
    double pairwiseGapExtension_ = 0.1;
    RWCString pairwiseDnaMatrix_;
    int pairGap_ = 3;
    int kTuple_ = 1;
    int topDiagonals_ = 5;
    int windowSize_ = 5;
    double gapOpen_ = 10.0;
    double gapExtension_ = 0.05;
    RWCString dnaMatrix_;
    double transitionWeight_ = 0.5;
    int delayDivergence_ = 40;
    std::int16_t proteinGapA_ = 0;
    std::int16_t proteinGapB_ = 1;
    RWCString hydrophilicResidues_;
    int proteinGapDistance_ = 8;
    std::int16_t proteinGapC_ = 0;
    std::int16_t proteinGapD_ = 1;
    std::int16_t proteinGapE_ = 0;
    NameList pairwiseProteinMatrices_;
    NameList pairwiseDnaMatrices_;
    NameList proteinMatrices_;
    NameList dnaMatrices_;
    NameList outputFormats_;
    NameList outputOrders_;
};
