#include "align/PMSAlignParameter.h"

#include "align/PAlignRunFolder.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFactoryRegistration.h"
#include "platform/collect/RWFile.h"
#include "platform/collect/RWOrdered.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

const auto alignParameterRegistration = RWFactoryRegistration::of<PMSAlignParameter>(
    PMSAlignParameter::classId, "PMSAlignParameter");

bool IsNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// Stored texts end up in the aligner's arguments: only plain names may come from the file.
RWCString RestoreName(RWFile& file)
{
    RWCString text;
    text.restoreFrom(file);
    const std::string& bytes = text.str();
    if (bytes.size() > PMSAlignParameter::maxStoredText ||
        !std::all_of(bytes.begin(), bytes.end(), IsNameCharacter))
        throw RWExternalErr(std::string(file.GetName()) + ": a stored name is not a plain name");
    return text;
}

// "%f" in the C locale, whatever the program's locale is.
RWCString FixedSix(double value)
{
    char buffer[400];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return error == std::errc() ? RWCString(buffer, static_cast<std::size_t>(end - buffer)) : RWCString("0");
}

RWCString Option(const char* name, const RWCString& value)
{
    return RWCString(name) + value;
}

RWCString Option(const char* name, double value)
{
    return Option(name, FixedSix(value));
}

RWCString Option(const char* name, int value)
{
    return Option(name, RWCString(std::to_string(value)));
}

template <class T>
struct Range {
    T lowest;
    T highest;
    bool Holds(T value) const { return value >= lowest && value <= highest; }
};

// The values that the setters take, and that a restored record must hold.
constexpr Range<double> gapOpenRange{0.0, 100.0};
constexpr Range<double> gapExtensionRange{0.0, 10.0};
constexpr Range<int> pairGapRange{1, 500};
constexpr Range<int> kTupleRange{1, 4};
constexpr Range<int> diagonalsAndWindowRange{1, 50};
constexpr Range<double> transitionWeightRange{0.0, 1.0};
constexpr Range<int> delayDivergenceRange{0, 100};

// A value out of its range leaves the field as it was; the field's value is returned.
template <class T>
T KeepWithin(T& field, T value, Range<T> range)
{
    if (range.Holds(value))
        field = value;
    return field;
}

// A stored value that no setter would take means a damaged or hostile table.
template <class T>
void CheckStored(const RWFile& file, T value, Range<T> range)
{
    if (!range.Holds(value))
        throw RWExternalErr(std::string(file.GetName()) + ": a stored value is outside its range");
}

} // namespace

PMSAlignParameter::PMSAlignParameter() = default;

PMSAlignParameter::PMSAlignParameter(const RWOrdered* pairwiseProteinMatrices,
                                     const RWOrdered* pairwiseDnaMatrices,
                                     const RWOrdered* proteinMatrices, const RWOrdered* dnaMatrices,
                                     const RWOrdered* outputOrders, const RWOrdered* outputFormats)
    : pairwiseDnaMatrix_("IUB"),
      dnaMatrix_("IUB"),
      hydrophilicResidues_("GPSNDQEKR"),
      pairwiseProteinMatrices_(CopyNames(pairwiseProteinMatrices)),
      pairwiseDnaMatrices_(CopyNames(pairwiseDnaMatrices)),
      proteinMatrices_(CopyNames(proteinMatrices)),
      dnaMatrices_(CopyNames(dnaMatrices)),
      outputFormats_(CopyNames(outputFormats)),
      outputOrders_(CopyNames(outputOrders))
{
}

PMSAlignParameter::NameList PMSAlignParameter::CopyNames(const RWOrdered* names)
{
    if (!names)
        return nullptr;
    NameList copy(new RWOrdered(names->entries()), [](RWOrdered* list) {
        list->clearAndDestroy();
        delete list;
    });
    for (const RWCollectable* name : *names) {
        if (const auto* text = dynamic_cast<const RWCString*>(name))
            copy->append(new RWCollectableString(*text));
    }
    return copy;
}

RWCollectable* PMSAlignParameter::newSpecies() const
{
    return new PMSAlignParameter;
}

RWCollectable* PMSAlignParameter::copy() const
{
    return new PMSAlignParameter(*this);
}

RWClassID PMSAlignParameter::isA() const
{
    return classId;
}

void PMSAlignParameter::Save(RWFile& file) const
{
    RWCollectable::saveGuts(file);
    file.Write(slowPairwise_);
    file.Write(pairwiseGapOpen_);
    file.Write(pairwiseGapExtension_);
    pairwiseDnaMatrix_.saveOn(file);
    file.Write(pairGap_);
    file.Write(kTuple_);
    file.Write(topDiagonals_);
    file.Write(windowSize_);
    file.Write(gapOpen_);
    file.Write(gapExtension_);
    dnaMatrix_.saveOn(file);
    file.Write(transitionWeight_);
    file.Write(delayDivergence_);
    file.Write(proteinGapA_);
    file.Write(proteinGapB_);
    hydrophilicResidues_.saveOn(file);
    file.Write(proteinGapDistance_);
    file.Write(proteinGapC_);
    file.Write(proteinGapD_);
    file.Write(proteinGapE_);
}

void PMSAlignParameter::restoreGuts(RWFile& file)
{
    RWCollectable::restoreGuts(file);
    file.Read(slowPairwise_);
    file.Read(pairwiseGapOpen_);
    file.Read(pairwiseGapExtension_);
    pairwiseDnaMatrix_ = RestoreName(file);
    file.Read(pairGap_);
    file.Read(kTuple_);
    file.Read(topDiagonals_);
    file.Read(windowSize_);
    file.Read(gapOpen_);
    file.Read(gapExtension_);
    dnaMatrix_ = RestoreName(file);
    file.Read(transitionWeight_);
    file.Read(delayDivergence_);
    file.Read(proteinGapA_);
    file.Read(proteinGapB_);
    hydrophilicResidues_ = RestoreName(file);
    file.Read(proteinGapDistance_);
    file.Read(proteinGapC_);
    file.Read(proteinGapD_);
    file.Read(proteinGapE_);
    CheckRestoredNumbers(file);
}

void PMSAlignParameter::CheckRestoredNumbers(const RWFile& file) const
{
    CheckStored(file, pairwiseGapOpen_, gapOpenRange);
    CheckStored(file, pairwiseGapExtension_, gapExtensionRange);
    CheckStored(file, pairGap_, pairGapRange);
    CheckStored(file, kTuple_, kTupleRange);
    CheckStored(file, topDiagonals_, diagonalsAndWindowRange);
    CheckStored(file, windowSize_, diagonalsAndWindowRange);
    CheckStored(file, gapOpen_, gapOpenRange);
    CheckStored(file, gapExtension_, gapExtensionRange);
    CheckStored(file, transitionWeight_, transitionWeightRange);
    CheckStored(file, delayDivergence_, delayDivergenceRange);
}

RWCString PMSAlignParameter::SetInputFile(const RWCString& path)
{
    inputFile_ = path;
    return inputFile_;
}

double PMSAlignParameter::SetPairwiseGapOpen(double value)
{
    return KeepWithin(pairwiseGapOpen_, value, gapOpenRange);
}

double PMSAlignParameter::SetPairwiseGapExtension(double value)
{
    return KeepWithin(pairwiseGapExtension_, value, gapExtensionRange);
}

RWCString PMSAlignParameter::SetPairwiseDnaMatrix(const RWCString& name)
{
    if (Holds(pairwiseDnaMatrices_, name))
        pairwiseDnaMatrix_ = name;
    return pairwiseDnaMatrix_;
}

int PMSAlignParameter::SetPairGap(int value)
{
    return KeepWithin(pairGap_, value, pairGapRange);
}

int PMSAlignParameter::SetKTuple(int value)
{
    return KeepWithin(kTuple_, value, kTupleRange);
}

int PMSAlignParameter::SetTopDiagonals(int value)
{
    return KeepWithin(topDiagonals_, value, diagonalsAndWindowRange);
}

int PMSAlignParameter::SetWindowSize(int value)
{
    return KeepWithin(windowSize_, value, diagonalsAndWindowRange);
}

double PMSAlignParameter::SetGapOpen(double value)
{
    return KeepWithin(gapOpen_, value, gapOpenRange);
}

double PMSAlignParameter::SetGapExtension(double value)
{
    return KeepWithin(gapExtension_, value, gapExtensionRange);
}

RWCString PMSAlignParameter::SetDnaMatrix(const RWCString& name)
{
    if (Holds(dnaMatrices_, name))
        dnaMatrix_ = name;
    return dnaMatrix_;
}

double PMSAlignParameter::SetTransitionWeight(double value)
{
    return KeepWithin(transitionWeight_, value, transitionWeightRange);
}

int PMSAlignParameter::SetDelayDivergence(double value)
{
    // Checked before the conversion, which is undefined for values an int cannot hold.
    double whole = std::trunc(value);
    if (whole >= delayDivergenceRange.lowest && whole <= delayDivergenceRange.highest)
        delayDivergence_ = static_cast<int>(whole);
    return delayDivergence_;
}

bool PMSAlignParameter::Holds(const NameList& names, const RWCString& name)
{
    if (!names)
        return false;
    return std::any_of(names->begin(), names->end(), [&name](const RWCollectable* item) {
        return static_cast<const RWCollectableString&>(*item) == name;
    });
}

RWCString PMSAlignParameter::FirstName(const NameList& names)
{
    if (!names || names->isEmpty())
        return RWCString();
    return static_cast<const RWCollectableString&>(*names->first());
}

RWCString PMSAlignParameter::DefaultPairwiseDnaMatrix() const
{
    return FirstName(pairwiseDnaMatrices_);
}

RWCString PMSAlignParameter::DefaultDnaMatrix() const
{
    return FirstName(dnaMatrices_);
}

std::vector<RWCString> PMSAlignParameter::BuildCommandLine(const RWCString& dataFolder,
                                                           const PAlignRunFolder& run)
{
    inputFile_ = run.GetInputPath();
    std::vector<RWCString> arguments{dataFolder + "clustalw", Option("/INFILE=", inputFile_)};
    AppendPairwiseOptions(arguments, run);
    AppendMultipleOptions(arguments);
    return arguments;
}

void PMSAlignParameter::AppendPairwiseOptions(std::vector<RWCString>& arguments,
                                              const PAlignRunFolder& run) const
{
    if (slowPairwise_ != 0) {
        if (!(pairwiseDnaMatrix_ == DefaultPairwiseDnaMatrix()))
            arguments.push_back(Option("/PWDNAMATRIX=", pairwiseDnaMatrix_));
        if (pairwiseGapOpen_ != DefaultPairwiseGapOpen())
            arguments.push_back(Option("/PWGAPOPEN=", pairwiseGapOpen_));
        if (pairwiseGapExtension_ != DefaultPairwiseGapExtension())
            arguments.push_back(Option("/PWGAPEXT=", pairwiseGapExtension_));
        arguments.push_back(Option("/OUTFILE=", run.GetOutputPath()));
        return;
    }
    if (kTuple_ != DefaultKTuple())
        arguments.push_back(Option("/KTUPLE=", kTuple_));
    if (topDiagonals_ != DefaultTopDiagonals())
        arguments.push_back(Option("/TOPDIAGS=", topDiagonals_));
    if (windowSize_ != DefaultTopDiagonals())
        arguments.push_back(Option("/WINDOW=", windowSize_));
    if (pairGap_ != DefaultPairGap())
        arguments.push_back(Option("/PAIRGAP=", pairGap_));
    arguments.push_back(RWCString("/score=percent"));
    arguments.push_back(RWCString("/quicktree"));
}

void PMSAlignParameter::AppendMultipleOptions(std::vector<RWCString>& arguments) const
{
    if (!(dnaMatrix_ == DefaultDnaMatrix()))
        arguments.push_back(Option("/dnamatrix=", dnaMatrix_));
    if (gapOpen_ != DefaultGapOpen())
        arguments.push_back(Option("/gapopen=", gapOpen_));
    if (gapExtension_ != DefaultGapExtension())
        arguments.push_back(Option("/GAPEXT=", gapExtension_));
    if (delayDivergence_ != DefaultDelayDivergence())
        arguments.push_back(Option("/MAXDIV=", delayDivergence_));
    if (transitionWeight_ != DefaultTransitionWeight())
        arguments.push_back(Option("/TRANSWEIGHT=", transitionWeight_));
}
