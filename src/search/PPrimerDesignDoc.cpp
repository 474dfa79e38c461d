/*
 * Keeps the state of one primer design and holds its parts in step: the two working strands, the
 * search ranges, the false-priming texts, the last results, the current pair and the windows
 * showing them. The analysis template is built on demand from the strands, so whatever replaces a
 * strand also discards it. Results are stored with the conditions in force when they were
 * accepted, which lets a later change of settings be noticed. Windows and running searches are
 * only pointed to, not owned; the host opens and closes the windows, and the destructor tells the
 * searches before anything is freed.
 */
#include "search/PPrimerDesignDoc.h"

#include "store/PMessageSink.h"
#include "store/PPreferences.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/POligoTmProfile.h"
#include "primer/PPair.h"
#include "primer/PPrimerTemplate.h"
#include "search/PBatchSearch.h"
#include "search/PDesignDocHost.h"
#include "search/PResultList.h"
#include "search/PSearchEngine.h"

#include <algorithm>
#include <vector>

// Set only by a document built as kCurrent and cleared by the destructor of the document it names.
PPrimerDesignDoc* PPrimerDesignDoc::itsCurrent = nullptr;

namespace {

constexpr int32_t kSmallSequence = 300;
constexpr int32_t kSmallProductMin = 20;
constexpr int32_t kProductMin = 100;
constexpr int32_t kProductMaxLimit = 500;
constexpr char kPrimerDesignDocGap = '-';
constexpr char kAppendSeparator = '@';
constexpr std::size_t kDimerWeightSlot = 0;
constexpr std::size_t kHairpinWeightSlot = 2;
constexpr std::size_t kFalsePrimingWeightSlot = 4;

// Complement table of the sequence store's anti-sense text.
std::string Complement(std::string_view text)
{
    // The two strings pair up by position, so R becomes Y and W stays W. Letters not listed, lower
    // case among them, become N, and a gap stays a gap. The text is not reversed: ACG- gives TGC-,
    // index for index.
    static constexpr std::string_view from = "ACGTBDHIKMNRSVYW";
    static constexpr std::string_view to = "TGCAVHDIMKNYSBRW";
    std::string result(text.size(), 'N');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t at = from.find(text[i]);
        result[i] = text[i] == kPrimerDesignDocGap ? kPrimerDesignDocGap : (at == std::string_view::npos ? 'N' : to[at]);
    }
    return result;
}

std::string FileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The length is taken from the sequence member, not from the moved source, so itsWorkingSequence
// has to stay declared before itsWorkingLength. A first base number of 0 is turned into 1.
PPrimerDesignDoc::PPrimerDesignDoc(PDesignSource source, const PPreferences& preferences, PDesignDocHost& host,
                                   PMessageSink& messages, Standing standing)
    : itsPreferences(preferences),
      itsHost(host),
      itsMessages(messages),
      itsSingleSequence(source.singleSequence),
      itsSourceName(std::move(source.name)),
      itsFirstBaseNumber(source.firstBaseNumber == 0 ? 1 : source.firstBaseNumber),
      itsWorkingSequence(std::move(source.sequence)),
      itsWorkingLength(static_cast<int32_t>(itsWorkingSequence.size())),
      itsWorkingAntisense(std::move(source.antisense))
{
    // An alignment opens on its minority consensus, whose anti-sense comes with the source. That
    // of the majority consensus is worked out here.
    if (!itsSingleSequence) {
        itsMinorityConsensus = itsWorkingSequence;
        itsMinorityAntisense = itsWorkingAntisense;
        itsMajorityConsensus = std::move(source.majorityConsensus);
        itsMajorityAntisense = Complement(itsMajorityConsensus);
        itsAlignedRows = std::move(source.alignedRows);
    }
    SetUpRanges();
    ResetFalsePrimingTexts();
    // Each batch slot starts with a primer of its own rather than null.
    for (auto& primer : itsBatchPrimers) {
        primer = std::make_unique<PCPrimer>();
    }
    if (standing == Standing::kCurrent) {
        itsCurrent = this;
    }
    PAnalysisSettings::Current().SetDesignDocument(this);
}

PPrimerDesignDoc::~PPrimerDesignDoc()
{
    // Walks a copy, because a search that detaches itself while being told would change
    // itsSearches under the loop.
    for (PSearchEngine* search : std::vector<PSearchEngine*>(itsSearches)) {
        search->OnDocumentClosed();
    }
    itsResults.Clear();
    DropCurrentPair();
    // Cleared only while it names this document, so another one that has since become current is
    // left in place.
    if (itsCurrent == this) {
        itsCurrent = nullptr;
    }
    if (PAnalysisSettings::Current().GetDesignDocument() == this) {
        PAnalysisSettings::Current().SetDesignDocument(nullptr);
    }
}

const PPrimerTemplate& PPrimerDesignDoc::GetPrimerTemplate() const
{
    // Built at the first request and then kept. The reference returned is good only until a
    // working strand is replaced.
    if (!itsTemplate) {
        // The analysis needs both strands equally long; a translated view may differ.
        std::string antisense = itsWorkingAntisense;
        // An anti-sense of 90 letters beside 100 bases gains ten Ns, and a longer one is cut to
        // fit.
        antisense.resize(itsWorkingSequence.size(), 'N');
        itsTemplate = std::make_unique<PPrimerTemplate>(itsWorkingSequence, std::move(antisense));
    }
    return *itsTemplate;
}

RatingWeights PPrimerDesignDoc::GetRatingWeights() const
{
    RatingWeights weights;
    weights.dimer = itsPreferences.ratingWeights[kDimerWeightSlot];
    weights.hairpin = itsPreferences.ratingWeights[kHairpinWeightSlot];
    weights.falsePriming = itsPreferences.ratingWeights[kFalsePrimingWeightSlot];
    return weights;
}

void PPrimerDesignDoc::SetWorkingAntisense(std::string antisense)
{
    itsWorkingAntisense = std::move(antisense);
    itsTemplate.reset();
    // Sequences appended for false priming are lost here and have to be read in again.
    ResetFalsePrimingTexts();
}

void PPrimerDesignDoc::UseConsensus(bool majority)
{
    // A single sequence has no consensus texts, and switching would empty its working strands.
    if (itsSingleSequence) {
        return;
    }
    // Copied rather than moved, so the design can switch back and forth.
    itsWorkingSequence = majority ? itsMajorityConsensus : itsMinorityConsensus;
    itsWorkingAntisense = majority ? itsMajorityAntisense : itsMinorityAntisense;
    itsTemplate.reset();
}

// A file read afresh is one sequence numbered from 1.
void PPrimerDesignDoc::LoadWorkingSequence(std::string sequence)
{
    itsSingleSequence = true;
    itsFirstBaseNumber = 1;
    itsMinorityConsensus.clear();
    itsMinorityAntisense.clear();
    itsMajorityConsensus.clear();
    itsMajorityAntisense.clear();
    itsAlignedRows.clear();
    itsWorkingSequence = std::move(sequence);
    // SetSenseRange and SetAntisenseRange clamp against this length, so ranges meant for the new
    // text are set after it is loaded.
    itsWorkingLength = static_cast<int32_t>(itsWorkingSequence.size());
    itsWorkingAntisense = Complement(itsWorkingSequence);
    itsTemplate.reset();
    ResetFalsePrimingTexts();
}

float PPrimerDesignDoc::CalcReferenceTm(int32_t windowLength) const
{
    // Goes by the preferences of the moment, so the same window length can give another Tm once
    // they change.
    return float(
        POligoTmProfile::CalcOligoTm(itsWorkingSequence, windowLength, false, GetProfileConditions(), nullptr).average);
}

POligoTmProfile::Conditions PPrimerDesignDoc::GetProfileConditions() const
{
    POligoTmProfile::Conditions conditions;
    conditions.nucleicAcidPicomolar = itsPreferences.nucleicAcidConcentration;
    conditions.naEquivalentMillimolar = itsPreferences.totalNaEquivalent;
    conditions.freeEnergyKelvin = PAnalysisSettings::Current().GetConditions().freeEnergyKelvin;
    conditions.thermodynamics = PAnalysisSettings::Current().GetConditions();
    // Follows the copy of the whole conditions, which would otherwise overwrite it. The preference
    // is in picomolar: 200 becomes 2e-10 molar.
    conditions.thermodynamics.nucleicAcidMolar = float(itsPreferences.nucleicAcidConcentration * 1e-12);
    return conditions;
}

// There is no base 0 in a negative numbering, but the ranges still cover the text only.
void PPrimerDesignDoc::SetUpRanges()
{
    SetSenseRange(0, itsWorkingLength - 1);
    SetAntisenseRange(0, itsWorkingLength - 1);
    // A text of 250 bases gets products of 20 to 250, one of 400 gets 100 to 400 and one of 2000
    // gets 100 to 500.
    SetProductRange(itsWorkingLength <= kSmallSequence ? kSmallProductMin : kProductMin,
                    std::min(itsWorkingLength, kProductMaxLimit));
}

int32_t PPrimerDesignDoc::ClampToText(int32_t position) const
{
    // In a text of 100 bases 150 becomes 99 and -5 becomes 0. The inner max keeps the upper bound
    // at 0 for an empty text, since std::clamp is undefined when its bounds are reversed.
    return std::clamp(position, 0, std::max(itsWorkingLength - 1, 0));
}

void PPrimerDesignDoc::SetSenseRange(int32_t first, int32_t last)
{
    // Both ends are clamped separately and not put in order, so a first beyond the last is stored
    // that way.
    itsSenseFirst = ClampToText(first);
    itsSenseLast = ClampToText(last);
}

void PPrimerDesignDoc::SetAntisenseRange(int32_t first, int32_t last)
{
    itsAntisenseFirst = ClampToText(first);
    itsAntisenseLast = ClampToText(last);
}

void PPrimerDesignDoc::SetProductRange(int32_t smallest, int32_t largest)
{
    itsProductMin = smallest;
    itsProductMax = largest;
}

void PPrimerDesignDoc::ResetFalsePrimingTexts()
{
    itsFalsePrimingSense = itsWorkingSequence;
    itsFalsePrimingAntisense = itsWorkingAntisense;
    // Lifts the stop an earlier overflow set, as the texts are back to the working strands alone.
    itsAppendAllowed = true;
}

void PPrimerDesignDoc::AppendSequence(std::string_view text, std::string_view antisense)
{
    // Outside append mode the call does nothing, so whoever reads sequences may make it without
    // asking first.
    if (!itsAppendMode) {
        return;
    }
    if (text.empty()) {
        itsMessages.Note("The appended sequence has no bases.");
        return;
    }
    // A sequence that would pass the limit is refused whole: 1,200 letters on top of 49,000 make
    // 50,200. The lowered flag is how ReadFalsePrimingFiles learns of it.
    if (itsFalsePrimingSense.size() + text.size() > kAppendLimit) {
        itsAppendAllowed = false;
        return;
    }
    // The separator is no base letter, so no run of bases in the sense text spans two sequences.
    itsFalsePrimingSense += kAppendSeparator;
    itsFalsePrimingSense += text;
    itsFalsePrimingAntisense += antisense;
}

// Append mode lasts only while the chosen files are read, so that later loads and the batch
// files never join the false-priming texts.
void PPrimerDesignDoc::SelectFalsePrimingFiles()
{
    itsAppendMode = true;
    // No answer from the host counts as an empty list, which leaves only the working strands to be
    // searched.
    CreateFileList(itsHost.ChooseFalsePrimingFiles().value_or(std::vector<std::string>{}));
    // Done before the reading, so a new choice of files replaces the earlier one instead of adding
    // to it.
    ResetFalsePrimingTexts();
    ReadFalsePrimingFiles();
    itsAppendMode = false;
}

void PPrimerDesignDoc::ReadFalsePrimingFiles()
{
    std::string accepted;
    for (const std::string& path : itsFileList) {
        // The first file that fails ends the reading, and what earlier files appended stays.
        if (!itsHost.ImportFalsePrimingFile(path)) {
            itsMessages.Error("File not found.");
            return;
        }
        // Looked at after the import, because the file's sequences reach AppendSequence during it.
        if (itsAppendAllowed) {
            accepted += FileName(path) + ", ";
            continue;
        }
        // Blanks go first and then the comma, so "a.seq, b.seq, " ends as "a.seq, b.seq". On an
        // empty list npos + 1 wraps to 0 and the erase does nothing.
        accepted.erase(accepted.find_last_not_of(' ') + 1);
        accepted.erase(accepted.find_last_not_of(',') + 1);
        itsMessages.Note(accepted.empty() ? "No sequences will be checked for false priming."
                                          : "Only sequences: " + accepted + " will be checked for false priming.");
        return;
    }
}

void PPrimerDesignDoc::AcceptSearchResults(PSearchResults results)
{
    itsResults = std::move(results);
    // Recorded together with the lists, as AreResultsOfEarlierConditions compares against this
    // copy.
    itsResultsConditions = ConditionsInForce();
    itsResultsProfile = GetProfileConditions();
    PDependentWindow* multiplex = itsWindows[kMultiplexWindow];
    if (multiplex && IsWindowOpen(multiplex)) {
        itsHost.CloseWindow(multiplex);
    }
    // The slot is emptied even if the window had closed by itself, so no old pointer remains in
    // it.
    ClearMultiplexWindow();
    ShowSearchResults();
}

bool PPrimerDesignDoc::AreResultsOfEarlierConditions() const
{
    // Compares values, so a changed cross-dimer weight alone makes it true and setting the weight
    // back makes it false again.
    return !itsResults.IsEmpty() && itsResultsConditions != ConditionsInForce();
}

PPrimerDesignDoc::FigureConditions PPrimerDesignDoc::ConditionsInForce() const
{
    const PAnalysisSettings& settings = PAnalysisSettings::Current();
    return {settings.GetConditions(), GetRatingWeights(), settings.GetCrossDimerWeight()};
}

void PPrimerDesignDoc::ShowSearchResults()
{
    if (itsResults.IsEmpty()) {
        itsMessages.Note("Please run a search before displaying results.");
        return;
    }
    itsHost.ShowSearchResultsWindow(*this);
}

PPrimerDesignDoc::RatingOrder::RatingOrder(PPrimerDesignDoc& design) : document(design), shown(design.itsSortCriterion)
{
    // The criterion shown was saved in the initialiser list, before this line overwrites it.
    // Nested guards give it back in reverse order.
    design.itsSortCriterion = 1;
}

PPrimerDesignDoc::RatingOrder::~RatingOrder()
{
    document.itsSortCriterion = shown;
}

void PPrimerDesignDoc::SortResults(char kind)
{
    RWSortedVector* list = kind == 'S' ? itsResults.sense.get()
                           : kind == 'A' ? itsResults.antisense.get()
                           : kind == 'P' ? itsResults.pairs.get()
                                         : nullptr;
    // Covers both an unknown letter and a list that no search has filled yet.
    if (!list) {
        return;
    }
    // Product figures are worked out for each pair before the sort, so a criterion that reads them
    // finds them filled in.
    if (kind == 'P') {
        for (RWCollectable* item : *list) {
            static_cast<PPair*>(item)->CalcProductProperties();
        }
    }
    // Held only for its lifetime, which has to span the Resort below.
    const PAnalysisSettings::SortingByCriterion sorting;
    PResultList::Resort(*list);
}

bool PPrimerDesignDoc::MakeCurrentPair(int32_t sensePosition, int32_t antisensePosition)
{
    const int32_t length = itsPreferences.defaultPrimerLength;
    // On an alignment the positions asked for are ignored and the place is searched for instead.
    if (!itsSingleSequence) {
        return MakeConsensusPair(length);
    }
    MakePair(itsWorkingSequence, sensePosition, itsWorkingAntisense, antisensePosition, length);
    return true;
}

bool PPrimerDesignDoc::MakeConsensusPair(int32_t length)
{
    const std::string_view majority = itsMajorityConsensus;
    // Checked before the casts below, which a negative length would turn into huge sizes.
    if (length < 1 || majority.size() < static_cast<std::size_t>(length)) {
        return false;
    }
    // In AC-GTACG with length 4 the windows at 0, 1 and 2 hold the gap, so the pair is made at 3,
    // on GTAC. The window must fit both the working length and the majority text.
    for (int32_t start = 0; start + length <= itsWorkingLength && start + length <= int32_t(majority.size());
         ++start) {
        if (majority.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)).find(kPrimerDesignDocGap) ==
            std::string_view::npos) {
            // One start serves both strands, because the majority anti-sense is a complement
            // letter for letter and not reversed.
            MakePair(majority, start, itsMajorityAntisense, start, length);
            return true;
        }
    }
    itsMessages.Note("No default primers were found on the given consensus sequence.");
    return false;
}

void PPrimerDesignDoc::MakePair(std::string_view senseText, int32_t sensePosition, std::string_view antisenseText,
                                int32_t antisensePosition, int32_t length)
{
    DropCurrentPair();
    itsCurrentSense = std::make_unique<PCPrimer>(sensePosition, length, senseText, int16_t{1}, int16_t{0}, int16_t{0});
    itsCurrentAntisense =
        std::make_unique<PCPrimer>(antisensePosition, length, antisenseText, int16_t{0}, int16_t{0}, int16_t{0});
    // The pair is given plain pointers to the two primers, which this document owns, so they are
    // made before it.
    itsCurrentPair = std::make_unique<PPair>(itsCurrentSense.get(), itsCurrentAntisense.get());
    // Told last, so that windows asking for the current pair find the finished one.
    CurrentPairChanged();
}

void PPrimerDesignDoc::CurrentPairChanged()
{
    itsHost.CurrentPairChanged();
}

void PPrimerDesignDoc::DropCurrentPair()
{
    // The pair goes before the primers it points to. The host is not told, so a caller that wants
    // the windows to follow has to do that itself.
    itsCurrentPair.reset();
    itsCurrentAntisense.reset();
    itsCurrentSense.reset();
}

void PPrimerDesignDoc::SetWindow(WindowSlot slot, PDependentWindow* window)
{
    itsWindows[slot] = window;
    // Relies on the order of WindowSlot: the hairpin, dimer, false-priming and cross-dimer slots
    // must stay together for their menus to be refreshed.
    if (slot >= kSenseHairpinWindow && slot <= kCrossDimerWindow) {
        itsHost.UpdateFrontMenus();
    }
}

bool PPrimerDesignDoc::IsWindowOpen(const PDependentWindow* window) const
{
    // Null counts as closed without asking the host.
    return window && itsHost.IsWindowOpen(window);
}

void PPrimerDesignDoc::BringToFront(PDependentWindow* window)
{
    itsHost.BringToFront(window);
}

void PPrimerDesignDoc::CloseRecorded(WindowSlot slot)
{
    PDependentWindow* window = itsWindows[slot];
    if (!IsWindowOpen(window)) {
        return;
    }
    itsHost.CloseWindow(window);
    // Emptied before the menus are updated, so they no longer find the closed window in its slot.
    itsWindows[slot] = nullptr;
    itsHost.UpdateFrontMenus();
}

void PPrimerDesignDoc::CloseSenseReports()
{
    // The sense stability window is not among these; CloseStabilityWindow1 closes it.
    CloseRecorded(kSenseHairpinWindow);
    CloseRecorded(kSenseDimerWindow);
    CloseRecorded(kSenseFalsePrimingWindow);
}

void PPrimerDesignDoc::CloseAntisenseReports()
{
    CloseRecorded(kAntisenseHairpinWindow);
    CloseRecorded(kAntisenseDimerWindow);
    CloseRecorded(kAntisenseFalsePrimingWindow);
}

void PPrimerDesignDoc::CloseFalsePrimingWindows()
{
    CloseRecorded(kSenseFalsePrimingWindow);
    CloseRecorded(kAntisenseFalsePrimingWindow);
}

void PPrimerDesignDoc::AttachSearch(PSearchEngine* search)
{
    // Not owned: a search must detach before it is destroyed, since the document's destructor
    // calls each one still listed.
    itsSearches.push_back(search);
}

void PPrimerDesignDoc::DetachSearch(PSearchEngine* search)
{
    // Removes each entry for the search and does nothing if it was never attached.
    itsSearches.erase(std::remove(itsSearches.begin(), itsSearches.end(), search), itsSearches.end());
}

bool PPrimerDesignDoc::DoMenuCommand(int command)
{
    // Made anew for each command, so what has to last between commands lives in the document, such
    // as the batch folder, report file, skipped files and batch primers.
    PBatchSearch batch(*this);
    return batch.DoCommand(command);
}
