/*
 * Turns the tags of a record, with the standing ones before it, into a request that the search can
 * run. Map lays defaults over the given criteria and preferences, reads the tags one by one
 * through Take and its helpers, lets ApplyPicks settle the kind of search, and has Finish check
 * the whole and fill in the search criteria. Values whose meaning depends on other tags are only
 * stored at first, since tags come in any order. A value that cannot be used is thrown as BadValue
 * from any depth and becomes the request's error in Map; lesser matters become warnings.
 */
#include "cli/PBoulderTagMapper.h"

#include "search/StringencyPresetTable.h"
#include "store/PSequenceAlphabet.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace {

// CheckSizes holds the size limits in use to these two bounds. The longest also caps the clamp and
// run tags and the length given to the search.
constexpr int kShortestPrimer = 10;
constexpr int kLongestPrimer = 70;
constexpr int kMostReturned = 1000;
constexpr const char* kIupacDna = "ACGTNRYKMSWBDHV";
constexpr const char* kPrimerPrefix = "PRIMER_";
constexpr const char* kInternalPrefix = "PRIMER_INTERNAL_";
constexpr const char* kRankedByRating = "primers are ranked by the program's rating";

// A value the record cannot be searched with; its text is the record's error.
class BadValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Trimmed(const std::string& text)
{
    // Blank text gives npos for both places, so it is answered before substr could throw on it.
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Both bounds are included. Blanks around the number are allowed, anything else beside the digits
// and a minus sign is not.
int WholeOf(const std::string& tag, const std::string& value, int low, int high)
{
    const std::string text = Trimmed(value);
    int number = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops quietly at the first character that does not fit, so "12a" or "1.5" is
    // caught only by comparing end with the end of the text.
    if (fault != std::errc() || end != text.data() + text.size() || text.empty())
        throw BadValue("Illegal " + tag + " value: " + value);
    if (number < low || number > high)
        throw BadValue(tag + " " + text + " is outside " + std::to_string(low) + " to " + std::to_string(high));
    return number;
}

double RealOf(const std::string& tag, const std::string& value, double low, double high)
{
    const std::string text = Trimmed(value);
    double number = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars also reads "inf" and "nan". A NaN would pass the range test below, since both
    // comparisons with it are false, so it is refused here.
    if (fault != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(number))
        throw BadValue("Illegal " + tag + " value: " + value);
    if (number < low || number > high) {
        std::ostringstream range;
        range << tag << ' ' << text << " is outside " << low << " to " << high;
        throw BadValue(range.str());
    }
    return number;
}

bool FlagOf(const std::string& tag, const std::string& value)
{
    return WholeOf(tag, value, 0, 1) == 1;
}

// "start,length" groups apart by spaces; places as given, numbered from the first base index.
std::vector<PBoulderRequest::Span> SpansOf(const std::string& tag, const std::string& value)
{
    // A blank value leaves the list empty. That is fine for targets and excluded regions;
    // TakeSequenceTag refuses it for the included region.
    std::vector<PBoulderRequest::Span> spans;
    std::istringstream words(value);
    std::string word;
    while (words >> word) {
        const std::size_t comma = word.find(',');
        if (comma == std::string::npos)
            throw BadValue("Illegal " + tag + " value: " + value);
        try {
            spans.push_back({WholeOf(tag, word.substr(0, comma), -1000000000, 1000000000),
                             WholeOf(tag, word.substr(comma + 1), 1, 1000000000)});
        } catch (const BadValue&) {
            // WholeOf's own message would show just one half of a group, so the fault is thrown
            // again with the whole value.
            throw BadValue("Illegal " + tag + " value: " + value);
        }
    }
    return spans;
}

std::vector<std::pair<int, int>> SizeRangesOf(const std::string& tag, const std::string& value)
{
    std::vector<std::pair<int, int>> ranges;
    std::istringstream words(value);
    std::string word;
    while (words >> word) {
        // The first dash splits the word: "100-300" gives 100 and 300, while "-5-10" leaves an
        // empty first half, which is refused.
        const std::size_t dash = word.find('-');
        const auto whole = [&](const std::string& part) {
            try {
                return WholeOf(tag, part, 1, 1000000000);
            } catch (const BadValue&) {
                throw BadValue("Illegal " + tag + " value: " + value);
            }
        };
        if (dash == std::string::npos)
            throw BadValue("Illegal " + tag + " value: " + value);
        const int low = whole(word.substr(0, dash));
        const int high = whole(word.substr(dash + 1));
        if (low > high)
            throw BadValue("Illegal " + tag + " value: " + value);
        ranges.emplace_back(low, high);
    }
    // ProductSpan reads the first range without asking whether there is one, so an empty list must
    // not get through.
    if (ranges.empty())
        throw BadValue("Illegal " + tag + " value: " + value);
    return ranges;
}

std::string DnaLetters(const std::string& tag, const std::string& value)
{
    // Lower case is accepted and raised, since later comparisons of letters expect upper case.
    // Only blanks at the ends are dropped; one between the letters counts as an unrecognized base.
    std::string letters = Trimmed(value);
    std::transform(letters.begin(), letters.end(), letters.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (letters.find_first_not_of(kIupacDna) != std::string::npos)
        throw BadValue("Unrecognized base in input sequence (" + tag + ")");
    return letters;
}

}  // namespace

PBoulderTagMapper::PBoulderTagMapper(const PSearchCriteria& criteria, const PPreferences& preferences, bool strictTags)
    : itsCriteria(criteria), itsPreferences(preferences), itsStrict(strictTags)
{
}

// Settings carry over to later records, sequence tags do not, so a template or a given primer
// never leaks into the next record. A tag already standing has its value replaced where it is, so
// no tag is added twice.
void PBoulderTagMapper::Carry(const Tags& record, Tags& standing)
{
    for (const auto& [tag, value] : record) {
        if (tag.rfind("PRIMER_", 0) != 0 && tag.rfind("VANTIRO_", 0) != 0)
            continue;
        const auto found =
            std::find_if(standing.begin(), standing.end(), [&tag = tag](const auto& entry) { return entry.first == tag; });
        if (found == standing.end())
            standing.emplace_back(tag, value);
        else
            found->second = value;
    }
}

// Does not throw BadValue: a refused value comes back as the request's error, and the request then
// holds only what was read before the fault. Neither list is changed, so carrying the record's
// settings on is a separate step, done by Carry.
PBoulderRequest PBoulderTagMapper::Map(const Tags& standing, const Tags& record) const
{
    PBoulderRequest request;
    request.criteria = itsCriteria;
    request.preferences = itsPreferences;
    SetDefaults(request);
    Tags merged;
    for (const auto& entry : standing) {
        // A standing tag that the record gives itself is left out, not just overwritten later, so
        // its old value can neither fail nor leave a warning.
        const bool overridden = std::any_of(record.begin(), record.end(),
                                            [&entry](const auto& own) { return own.first == entry.first; });
        if (!overridden)
            merged.push_back(entry);
    }
    merged.insert(merged.end(), record.begin(), record.end());
    // The record's error is told under its name even when a standing tag, read first, is refused.
    for (const auto& [tag, value] : record)
        if (tag == "SEQUENCE_ID")
            request.id = value;
    try {
        // The order of the three steps matters: ApplyPicks needs the task and the given primers
        // that Take stores, and Finish needs the kind of search that ApplyPicks chooses.
        for (const auto& [tag, value] : merged)
            Take(tag, value, request);
        ApplyPicks(merged, request);
        Finish(request);
    } catch (const BadValue& fault) {
        request.error = fault.what();
    }
    return request;
}

// Overwrites the preferences just copied and is overwritten by the tags, so it runs between the
// two. Preferences not named here keep the values given to the constructor.
void PBoulderTagMapper::SetDefaults(PBoulderRequest& request)
{
    PPreferences& preferences = request.preferences;
    preferences.monovalentIonConcentration = 50;
    preferences.freeMgConcentration = 1.5f;
    preferences.dntpConcentration = 0.6f;
    // A thousand times the figure in PRIMER_DNA_CONC, as TakeConditionTag scales it, so this
    // equals a tag of 50.
    preferences.nucleicAcidConcentration = 50000;
    preferences.thermodynamicModel = PPreferences::kUnifiedModel;
    preferences.saltCorrection = PPreferences::kSaltSantaLucia1998;
    request.productSizes = {{100, 300}};
}

// Tags with a fixed name are tried first, then the helpers in turn; each helper returns false for
// a tag that is not its own, and a tag that none takes is refused. A helper that knows the tag but
// not the value throws instead.
void PBoulderTagMapper::Take(const std::string& tag, const std::string& value, PBoulderRequest& request) const
{
    if (tag.rfind("SEQUENCE_", 0) == 0) {
        TakeSequenceTag(tag, value, request);
    } else if (tag == "PRIMER_TASK") {
        TakeTask(value, request);
    } else if (tag == "PRIMER_PICK_LEFT_PRIMER" || tag == "PRIMER_PICK_RIGHT_PRIMER" ||
               tag == "PRIMER_PICK_INTERNAL_OLIGO") {
        // Only checked to be 0 or 1. What the three flags mean depends on each other and on the
        // task, so ApplyPicks reads them once all tags are in.
        FlagOf(tag, value);
    } else if (tag == "PRIMER_PRODUCT_SIZE_RANGE") {
        request.productSizes = SizeRangesOf(tag, value);
    } else if (tag == "PRIMER_NUM_RETURN") {
        request.numReturn = WholeOf(tag, value, 0, kMostReturned);
    } else if (tag == "PRIMER_FIRST_BASE_INDEX") {
        request.firstBaseIndex = WholeOf(tag, value, -1000000000, 1000000000);
    } else if (tag == "PRIMER_EXPLAIN_FLAG") {
        request.explain = FlagOf(tag, value);
    } else if (tag == "PRIMER_THERMODYNAMIC_OLIGO_ALIGNMENT") {
        request.thermodynamicAlignment = FlagOf(tag, value);
    } else if (tag == "P3_FILE_ID") {
        // A settings file's own name for itself; nothing to search with.
    } else if (!TakeSizeOrTmTag(tag, value, request) && !TakeConditionTag(tag, value, request) &&
               !TakeVantiroTag(tag, value, request)) {
        Refuse(tag, "Unrecognized tag", request);
    }
}

void PBoulderTagMapper::TakeSequenceTag(const std::string& tag, const std::string& value,
                                        PBoulderRequest& request) const
{
    if (tag == "SEQUENCE_ID") {
        request.id = value;
    } else if (tag == "SEQUENCE_TEMPLATE") {
        request.letters = DnaLetters(tag, value);
    } else if (tag == "SEQUENCE_TARGET") {
        request.targets = SpansOf(tag, value);
    } else if (tag == "SEQUENCE_EXCLUDED_REGION") {
        request.excluded = SpansOf(tag, value);
    } else if (tag == "SEQUENCE_INCLUDED_REGION") {
        const std::vector<PBoulderRequest::Span> spans = SpansOf(tag, value);
        // Exactly one region is allowed. Its length is at least 1, which lets CheckPlaces take a
        // length of 0 to mean that no region was given.
        if (spans.size() != 1)
            throw BadValue("Illegal " + tag + " value: " + value);
        request.included = spans.front();
    } else if (tag == "SEQUENCE_PRIMER") {
        request.leftPrimer = DnaLetters(tag, value);
    } else if (tag == "SEQUENCE_PRIMER_REVCOMP") {
        request.rightPrimer = DnaLetters(tag, value);
    } else {
        Refuse(tag, "Unrecognized tag", request);
    }
}

bool PBoulderTagMapper::TakeSizeOrTmTag(const std::string& tag, const std::string& value,
                                        PBoulderRequest& request) const
{
    if (tag == "PRIMER_GC_CLAMP") {
        request.gcClamp = WholeOf(tag, value, 0, kLongestPrimer);
    } else if (tag == "PRIMER_MAX_END_STABILITY") {
        request.maxEndStability = RealOf(tag, value, 0, 1000);
    } else if (tag.rfind(kInternalPrefix, 0) == 0) {
        // Tested before the shorter prefix, which these tags begin with too: otherwise
        // PRIMER_INTERNAL_MIN_TM would be looked up as INTERNAL_MIN_TM and go unrecognized.
        return TakeLimitTag(tag, tag.substr(std::string_view(kInternalPrefix).size()), value, request.probeLimits,
                            request);
    } else if (tag.rfind(kPrimerPrefix, 0) == 0) {
        return TakeLimitTag(tag, tag.substr(std::string_view(kPrimerPrefix).size()), value, request.primerLimits,
                            request);
    } else {
        return false;
    }
    return true;
}

// The limit is named the same under either prefix: MIN_SIZE, MAX_TM ...
bool PBoulderTagMapper::TakeLimitTag(const std::string& tag, const std::string& limit, const std::string& value,
                                     PBoulderRequest::OligoLimits& limits, PBoulderRequest& request)
{
    if (limit == "MIN_SIZE" || limit == "MAX_SIZE") {
        (limit == "MIN_SIZE" ? limits.minSize : limits.maxSize) = WholeOf(tag, value, 1, 1000);
    } else if (limit == "MIN_TM" || limit == "MAX_TM") {
        (limit == "MIN_TM" ? limits.minTm : limits.maxTm) = RealOf(tag, value, -1000, 1000);
    } else if (limit == "OPT_TM" || limit == "OPT_SIZE") {
        // Read only so that a value which is no number is still refused; the number itself is
        // dropped.
        RealOf(tag, value, -1000, 1000);
        request.warnings.push_back(tag + " is not used: " + kRankedByRating);
    } else if (limit == "MIN_GC" || limit == "MAX_GC") {
        (limit == "MIN_GC" ? limits.minGc : limits.maxGc) = RealOf(tag, value, 0, 100);
    } else if (limit == "MAX_POLY_X") {
        limits.maxPolyX = WholeOf(tag, value, 1, kLongestPrimer);
    } else {
        // Not an error yet: PRIMER_SALT_MONOVALENT arrives here as SALT_MONOVALENT, and the false
        // lets Take offer it to TakeConditionTag.
        return false;
    }
    return true;
}

bool PBoulderTagMapper::TakeConditionTag(const std::string& tag, const std::string& value,
                                         PBoulderRequest& request) const
{
    PPreferences& preferences = request.preferences;
    if (tag == "PRIMER_SALT_MONOVALENT") {
        // A value outside the limits of the preferences is refused with an error, not drawn in to
        // the nearest bound.
        preferences.monovalentIonConcentration = static_cast<float>(
            RealOf(tag, value, PPreferences::kMonovalentLimits.lowest, PPreferences::kMonovalentLimits.highest));
    } else if (tag == "PRIMER_SALT_DIVALENT") {
        // No magnesium is a reaction the pipelines ask for; the figures take it.
        preferences.freeMgConcentration =
            static_cast<float>(RealOf(tag, value, 0, PPreferences::kMagnesiumLimits.highest));
    } else if (tag == "PRIMER_DNTP_CONC") {
        preferences.dntpConcentration =
            static_cast<float>(RealOf(tag, value, PPreferences::kDntpLimits.lowest, PPreferences::kDntpLimits.highest));
    } else if (tag == "PRIMER_DNA_CONC") {
        // The preferences hold a thousandth of the tag's unit: 50 becomes 50000, and the lowest
        // value allowed, 0.001, becomes 1.
        preferences.nucleicAcidConcentration = 1000 * RealOf(tag, value, 0.001, 1000000);
    } else if (tag == "PRIMER_TM_FORMULA") {
        preferences.thermodynamicModel =
            FlagOf(tag, value) ? PPreferences::kUnifiedModel : PPreferences::kClassicModel;
    } else if (tag == "PRIMER_SALT_CORRECTIONS") {
        // Kept on the request for now, because its effect depends on the Tm formula, whose tag may
        // come later. SetSaltCorrection brings the two together.
        request.saltCorrections = WholeOf(tag, value, 0, 2);
    } else {
        return false;
    }
    return true;
}

bool PBoulderTagMapper::TakeVantiroTag(const std::string& tag, const std::string& value,
                                       PBoulderRequest& request) const
{
    POffTargetSettings& offTarget = request.criteria.offTarget;
    if (tag == "VANTIRO_STRINGENCY_RELAXATION") {
        request.relaxation = FlagOf(tag, value);
    } else if (tag == "VANTIRO_BACKGROUND_FILES") {
        // The record's list replaces the files that came with the criteria; it does not add to
        // them. Empty entries, as in "a;;b", are skipped.
        offTarget.files.clear();
        std::istringstream paths(value);
        std::string path;
        while (std::getline(paths, path, ';'))
            if (!Trimmed(path).empty())
                offTarget.files.push_back(Trimmed(path));
        // Naming files is enough to turn the check on; an action already chosen stays as it is.
        if (!offTarget.files.empty() && offTarget.action == POffTargetSettings::kOff)
            offTarget.action = POffTargetSettings::kRateDown;
    } else if (tag == "VANTIRO_OFF_TARGET_ACTION") {
        const std::string action = Trimmed(value);
        if (action != "drop" && action != "rate" && action != "off")
            throw BadValue("Illegal " + tag + " value: " + value);
        // The word has been checked above, so the last branch can only mean "off".
        offTarget.action = action == "drop"   ? POffTargetSettings::kDrop
                           : action == "rate" ? POffTargetSettings::kRateDown
                                              : POffTargetSettings::kOff;
    } else {
        return false;
    }
    return true;
}

// Only the name is checked and stored here. ApplyPicks gives it its meaning, so a new task needs
// an entry in this list and, unless it is a plain pair search, a branch there.
void PBoulderTagMapper::TakeTask(const std::string& value, PBoulderRequest& request) const
{
    static const std::set<std::string> kTasks = {"generic",          "pick_pcr_primers",  "pick_sequencing_primers",
                                                 "pick_hyb_probe_only", "pick_primer_list", "check_primers",
                                                 "pick_left_only",   "pick_right_only",
                                                 "pick_pcr_primers_and_hyb_probe"};
    const std::string task = Trimmed(value);
    if (kTasks.count(task) == 0)
        throw BadValue("Unrecognized PRIMER_TASK: " + value);
    request.taskName = task;
}

// Strict mapping makes the tag the record's error and ends the reading; otherwise the tag is
// ignored and the record is searched with a warning.
void PBoulderTagMapper::Refuse(const std::string& tag, const std::string& why, PBoulderRequest& request) const
{
    if (itsStrict)
        throw BadValue(why + ": " + tag);
    request.warnings.push_back(why + ": " + tag);
}

// Starts from a pair search for PCR primers and changes it where the task asks for something else.
// The pick flags decide only under "generic"; the named tasks overrule them, except that the
// internal flag can add a probe to any pair search.
void PBoulderTagMapper::ApplyPicks(const Tags& tags, PBoulderRequest& request)
{
    const auto flag = [&tags](const std::string& tag, bool otherwise) {
        // Searched from the back, so the last one wins if a tag occurs more than once.
        const auto found = std::find_if(tags.rbegin(), tags.rend(), [&tag](const auto& entry) { return entry.first == tag; });
        return found == tags.rend() ? otherwise : FlagOf(tag, found->second);
    };
    const bool left = flag("PRIMER_PICK_LEFT_PRIMER", true);
    const bool right = flag("PRIMER_PICK_RIGHT_PRIMER", true);
    const bool internal = flag("PRIMER_PICK_INTERNAL_OLIGO", false);
    PSearchCriteria& criteria = request.criteria;
    const std::string& task = request.taskName;
    criteria.searchFor = PSearchCriteria::kPcrPrimers;
    criteria.searchType = PSearchCriteria::kPairs;
    if (task == "check_primers") {
        request.task = PBoulderRequest::Task::kCheck;
    } else if (task == "pick_hyb_probe_only" || (task == "generic" && internal && !left && !right)) {
        // A probe search runs on the sense strand alone. Under "generic" it takes the internal
        // flag with both primer flags at 0, so this case has to come before the one that finds
        // nothing to pick.
        criteria.searchFor = PSearchCriteria::kHybridizationProbes;
        criteria.searchType = PSearchCriteria::kSense;
    } else if (task == "pick_sequencing_primers") {
        criteria.searchFor = PSearchCriteria::kSequencingPrimers;
        criteria.searchType = PSearchCriteria::kBoth;
    } else if (task == "pick_primer_list") {
        // Both strands are searched, but the primers are not put together into pairs.
        criteria.searchType = PSearchCriteria::kBoth;
    } else if (task == "pick_left_only" || (task == "generic" && left && !right)) {
        criteria.searchType = PSearchCriteria::kSense;
    } else if (task == "pick_right_only" || (task == "generic" && right && !left)) {
        criteria.searchType = PSearchCriteria::kAntisense;
    } else if (task == "generic" && !left && !right) {
        // The internal flag is 0 here, as the probe branch above has taken the other case.
        throw BadValue("Nothing to pick: PRIMER_PICK_LEFT_PRIMER, PRIMER_PICK_RIGHT_PRIMER and "
                       "PRIMER_PICK_INTERNAL_OLIGO are all 0");
    }
    // The probe's criteria are copied from the main ones after all tags are read, so they carry
    // the same off-target settings. Finish then sets what differs: the oligo searched for, the
    // strand and the limits.
    const bool probeWithPair = request.IsPairSearch() && (internal || task == "pick_pcr_primers_and_hyb_probe");
    if (probeWithPair && request.leftPrimer && request.rightPrimer)
        request.warnings.push_back("PRIMER_PICK_INTERNAL_OLIGO is not honoured with both primers given: no probe "
                                   "is picked for them");
    else if (probeWithPair)
        request.probeCriteria = criteria;
    else if (internal && !request.IsPairSearch() && !request.IsProbeSearch())
        request.warnings.push_back("PRIMER_PICK_INTERNAL_OLIGO is not honoured without a pair: no probe is "
                                   "picked beside the primers");
    // Two given primers leave nothing to search for, so the pair is analysed instead. With one
    // given, the search looks for partners to it: a left primer alone turns the pair search into
    // one for primers compatible with the sense strand's.
    if (request.IsPairSearch() && request.leftPrimer && request.rightPrimer)
        request.task = PBoulderRequest::Task::kCheck;
    else if (request.IsPairSearch() && (request.leftPrimer || request.rightPrimer))
        criteria.searchType =
            request.leftPrimer ? PSearchCriteria::kCompatibleWithSense : PSearchCriteria::kCompatibleWithAntisense;
}

// The order counts: CheckSizes may narrow the limits that SetOligoSearch then copies into the
// criteria, and the default length at the end reads the length set there.
void PBoulderTagMapper::Finish(PBoulderRequest& request)
{
    const bool check = request.task == PBoulderRequest::Task::kCheck;
    // A check can do without a template, as the given primers carry their own letters; a search
    // cannot.
    if (request.letters.empty() && !check)
        throw BadValue("Missing SEQUENCE tag");
    if (check && !request.leftPrimer && !request.rightPrimer)
        throw BadValue("No primer given to check: SEQUENCE_PRIMER or SEQUENCE_PRIMER_REVCOMP");
    SetSaltCorrection(request);
    CheckPlaces(request);
    // As the pipelines expect, sizes that cannot be are the record's error even where unused.
    CheckSizes(request.primerLimits, kPrimerPrefix, true, request);
    // The internal limits count as used when probes are the main search or are picked with a pair.
    // Otherwise sizes outside the program's range pass without a warning.
    CheckSizes(request.probeLimits, kInternalPrefix, request.IsProbeSearch() || request.probeCriteria, request);
    SetOligoSearch(request.SearchedLimits(), request.relaxation, request.criteria);
    if (request.probeCriteria) {
        // The copy still holds the main search's kind. It has to be set before SetOligoSearch,
        // which looks up the loosest limits by it.
        request.probeCriteria->searchFor = PSearchCriteria::kHybridizationProbes;
        request.probeCriteria->searchType = PSearchCriteria::kSense;
        SetOligoSearch(request.probeLimits, request.relaxation, *request.probeCriteria);
    }
    // The length of a given primer goes first, the left one before the right; with none given it
    // is the length just worked out for the search.
    request.preferences.defaultPrimerLength = static_cast<int>(request.leftPrimer    ? request.leftPrimer->size()
                                                               : request.rightPrimer ? request.rightPrimer->size()
                                                                                     : request.criteria.primerLength);
}

// Runs after all tags are read, since the formula, the correction and the ion concentrations may
// come in any order.
void PBoulderTagMapper::SetSaltCorrection(PBoulderRequest& request)
{
    PPreferences& preferences = request.preferences;
    const bool unified = preferences.thermodynamicModel == PPreferences::kUnifiedModel;
    if (unified && request.saltCorrections == 0)
        request.warnings.push_back("PRIMER_SALT_CORRECTIONS=0 (Schildkraut) is not offered with the unified "
                                   "model: SantaLucia (1998) is used");
    if (!unified && request.saltCorrections != 0)
        request.warnings.push_back("PRIMER_SALT_CORRECTIONS is not used by the classic Tm formula, which takes "
                                   "the ions as their Na+ equivalent");
    // Both 0 and 1 end up as SantaLucia (1998); only 2 selects Owczarzy.
    preferences.saltCorrection =
        request.saltCorrections == 2 ? PPreferences::kSaltOwczarzy2008 : PPreferences::kSaltSantaLucia1998;
    // A derived figure: it has to be worked out again whenever either concentration changes, or it
    // would still describe the old conditions.
    preferences.totalNaEquivalent =
        PPreferences::TotalNaEquivalent(preferences.monovalentIonConcentration, preferences.freeMgConcentration);
}

// Serves the main search and the probe search alike, each with its own limits and criteria. The
// criteria's searchFor must already be set.
void PBoulderTagMapper::SetOligoSearch(const PBoulderRequest::OligoLimits& limits, bool relaxation,
                                       PSearchCriteria& criteria)
{
    SetLengths(limits, criteria);
    // With relaxation the search starts at level 0 and chooses its own levels; without it the
    // record's Tm and GC bounds are the manual criteria.
    criteria.searchMode = relaxation ? PSearchCriteria::kAutomatic : PSearchCriteria::kManual;
    criteria.stringency = relaxation ? 0 : PSearchCriteria::kManualStringency;
    criteria.useCriterion[PSearchCriteria::kTm] = 1;
    criteria.criterionMin[PSearchCriteria::kTm] = static_cast<float>(limits.minTm);
    criteria.criterionMax[PSearchCriteria::kTm] = static_cast<float>(limits.maxTm);
    criteria.useCriterion[PSearchCriteria::kGc] = 1;
    criteria.criterionMin[PSearchCriteria::kGc] = static_cast<float>(limits.minGc);
    criteria.criterionMax[PSearchCriteria::kGc] = static_cast<float>(limits.maxGc);
    // Held to the record's own limits on what is returned instead.
    for (const int replaced : {PSearchCriteria::kEndStability, PSearchCriteria::kGcClamp, PSearchCriteria::kRepeatsRuns})
        criteria.useCriterion[replaced] = 0;
    if (!relaxation)
        KeepOwnCriteriaLoose(criteria);
}

// Without relaxation the record's limits are all the search has; the program's own structure
// and false priming tests keep only what the loosest level refuses.
void PBoulderTagMapper::KeepOwnCriteriaLoose(PSearchCriteria& criteria)
{
    // The levels count from 0, so the last row is kLevels - 1. The row depends on what is searched
    // for, so probes and primers can get different limits.
    const StringencyPresetTable::Row& loosest =
        StringencyPresetTable::GetRow(criteria.searchFor, StringencyPresetTable::kLevels - 1);
    for (const int own : {PSearchCriteria::kDegeneracy, PSearchCriteria::kDimerHairpin, PSearchCriteria::kFalsePriming}) {
        // Only the limits are replaced; whether each test is used at all stays as the criteria
        // came.
        criteria.criterionMin[own] = loosest.criterion[own].min;
        criteria.criterionMax[own] = loosest.criterion[own].max;
    }
}

// Turns places counted from the first base index into 0-based ones and finds the given primers. It
// must run once only, since a second run would shift the regions again.
void PBoulderTagMapper::CheckPlaces(PBoulderRequest& request)
{
    using Span = PBoulderRequest::Span;
    const auto length = static_cast<int>(request.letters.size());
    // With a first base index of 1, a region given at 1 starts at 0.
    const auto shift = [&request](Span& span) { span.start -= request.firstBaseIndex; };
    // No region given means the whole template. It is written in the record's numbering, because
    // the shift below applies to it as well.
    if (request.included.length == 0)
        request.included = {request.firstBaseIndex, length};
    shift(request.included);
    if (request.included.start < 0 || request.included.End() > length)
        throw BadValue("SEQUENCE_INCLUDED_REGION illegal");
    for (Span& target : request.targets) {
        shift(target);
        // A target that sticks out is no error: the record gets a warning and an empty answer,
        // unlike an excluded region off the template, which is refused.
        if (target.start < request.included.start || target.End() > request.included.End()) {
            request.warnings.push_back("TARGET outside of INCLUDED_REGION");
            request.searchable = false;
        }
    }
    for (Span& excluded : request.excluded) {
        shift(excluded);
        if (excluded.start < 0 || excluded.End() > length)
            throw BadValue("Excluded region out of template");
    }
    // Even the smallest product has to fit: with 100-300 asked for and 80 bases included, no pair
    // can exist. Checks and searches for single oligos have no product to fit.
    if (request.IsPairSearch() && request.task == PBoulderRequest::Task::kSearch &&
        request.ProductSpan().first > request.included.length)
        throw BadValue("SEQUENCE_INCLUDED_REGION length < min PRIMER_PRODUCT_SIZE_RANGE");
    const std::string& letters = request.letters;
    if (request.leftPrimer) {
        // Takes the first exact match, letter by letter, so an N matches only an N. In a check a
        // primer may be missing from the template and keeps the place -1.
        const std::size_t found = letters.find(*request.leftPrimer);
        if (found == std::string::npos && request.task == PBoulderRequest::Task::kSearch)
            throw BadValue("Specified left primer not in template");
        request.leftPlace = found == std::string::npos ? -1 : static_cast<int>(found);
    }
    if (request.rightPrimer) {
        // The right primer is given 5' to 3' on the other strand, so its reverse complement is
        // looked for: AACG is found where the template reads CGTT. The place is the lowest base of
        // that site.
        const std::size_t found = letters.find(PSequenceAlphabet::ReverseComplement(*request.rightPrimer));
        if (found == std::string::npos && request.task == PBoulderRequest::Task::kSearch)
            throw BadValue("Specified right primer not in template");
        request.rightPlace = found == std::string::npos ? -1 : static_cast<int>(found);
    }
}

void PBoulderTagMapper::CheckSizes(PBoulderRequest::OligoLimits& limits, const std::string& prefix, bool used,
                                   PBoulderRequest& request)
{
    // Tested before the clamping below, which could otherwise hide the contradiction: 90 and 80
    // would both become 70.
    if (limits.minSize > limits.maxSize)
        throw BadValue(prefix + "MAX_SIZE is less than " + prefix + "MIN_SIZE");
    // Sizes of 8 to 80 become 10 to 70, with a warning. The narrowed limits are written back to
    // the request, so the search and the later test of its oligos use the same ones.
    if (used && (limits.minSize < kShortestPrimer || limits.maxSize > kLongestPrimer)) {
        request.warnings.push_back(prefix + "MIN_SIZE and " + prefix + "MAX_SIZE are held to " +
                                   std::to_string(kShortestPrimer) + " to " + std::to_string(kLongestPrimer) +
                                   " bases, the oligos the program designs");
        limits.minSize = std::clamp(limits.minSize, kShortestPrimer, kLongestPrimer);
        limits.maxSize = std::clamp(limits.maxSize, kShortestPrimer, kLongestPrimer);
    }
}

// The search takes a length and a tolerance either side and keeps the shortest oligo of a start:
// the range starts at the record's shortest, so that the one kept can be returned.
void PBoulderTagMapper::SetLengths(const PBoulderRequest::OligoLimits& limits, PSearchCriteria& criteria)
{
    const int low = limits.minSize;
    // Rounded up so that the longest size is still reached. For 18 to 27 this gives 5 and a length
    // of 23, which covers 18 to 28; the 28 is refused later by AcceptsOligo. Equal sizes give a
    // tolerance of 0.
    const int tolerance = (limits.maxSize - low + 1) / 2;
    // The second bound keeps length plus tolerance from passing kLongestPrimer: for 61 to 70 the
    // tolerance is 5 and the length 65, not 66.
    criteria.primerLength = std::min(low + tolerance, kLongestPrimer - tolerance);
    criteria.lengthTolerance = tolerance;
}
