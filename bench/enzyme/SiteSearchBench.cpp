// Speed of the site search: every enzyme and motif of the default lists on a sequence of
// 50,000 bases, beside a plain scan of one item after the other that must find the same.
#include "enzyme/PEnzyme.h"
#include "enzyme/PSiteSearch.h"
#include "mkdata/PEnzymeTableMaker.h"
#include "mkdata/PTextSource.h"
#include "platform/collect/RWCollection.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t sequenceLength = 50000;

std::unique_ptr<PEnzymeList> DefaultList(PEnzymeList::Kind kind)
{
    const char* file = kind == PEnzymeList::enzymes ? "/res/data/enzymes.txt" : "/res/data/motifs.txt";
    std::string error;
    // The same error string is handed to reading and parsing, and a null list from either step
    // ends in a throw that carries it, so no benchmark goes on without its list.
    std::optional<PTextSource> source = PTextSource::Read(VANTIRO_SOURCE_DIR + std::string(file), error);
    std::unique_ptr<PEnzymeList> list = source ? PEnzymeTableMaker::Parse(*source, kind, error) : nullptr;
    if (!list)
        throw std::runtime_error(error);
    return list;
}

// Mostly A, C, G and T, with an ambiguity letter now and then, as in real entries.
std::string Sequence()
{
    // The seed is fixed, so runs built with the same standard library search the same text and
    // their times can be compared.
    std::mt19937 random(103);
    std::uniform_int_distribution<int> base(0, 3);
    // One letter in 500 becomes an ambiguity letter, about 100 in the whole text. The range 0 to
    // 11 of the next distribution must stay in step with the twelve letters it indexes.
    std::uniform_int_distribution<int> rare(0, 499);
    std::uniform_int_distribution<int> ambiguity(0, 11);
    std::string text(sequenceLength, 'A');
    for (char& c : text)
        c = rare(random) == 0 ? "BDHIKMNRSVYW"[ambiguity(random)] : "ACGT"[base(random)];
    return text;
}

// The text letters each site letter allows, written out here on their own.
bool Allows(char siteLetter, char textLetter)
{
    // Each string holds the site letter itself beside its bases, so an ambiguity letter in the
    // text fits only the same letter or N in the site: a text R fits R and N but not V, although V
    // allows both A and G.
    const char* allowed = nullptr;
    switch (siteLetter) {
    case 'B': allowed = "BCGT"; break;
    case 'D': allowed = "ADGT"; break;
    case 'H': allowed = "ACHT"; break;
    case 'K': allowed = "GKT"; break;
    case 'M': allowed = "ACM"; break;
    case 'N': allowed = "ABCDGHIKMNRSTVWY"; break;
    case 'R': allowed = "AGR"; break;
    case 'S': allowed = "CGS"; break;
    case 'V': allowed = "ACGV"; break;
    case 'Y': allowed = "CTY"; break;
    case 'W': allowed = "ATW"; break;
    default: return siteLetter == textLetter;
    }
    // strchr also finds the closing zero of a string, so a zero character in the text has to be
    // refused first.
    return textLetter != '\0' && std::strchr(allowed, textLetter) != nullptr;
}

// One item after the other, every start tried letter by letter.
PSiteSearch::Result PlainScan(const RWCollection& items, const std::string& text, PEnzymeList::Kind kind)
{
    PSiteSearch::Result result;
    for (const RWCollectable* collectable : items) {
        // The cast is unchecked: the collection must hold PEnzyme objects.
        const auto& item = static_cast<const PEnzyme&>(*collectable);
        const std::string site = item.GetSite().str();
        const std::size_t cut = site.find('^');
        std::string letters = site;
        if (cut != std::string::npos)
            letters.erase(cut, 1);
        // An enzyme's position is its cut, a motif's its first letter. G^AATTC has its cut at 1,
        // so a match starting at 100 is reported as 101, while a motif starting there stays at
        // 100.
        const std::size_t base = kind == PEnzymeList::enzymes ? cut : 0;
        PEnzymeSites hit{item.GetName().str(), site, {}};
        // The sum on the left keeps a site longer than the text from matching; text.size() -
        // letters.size() would wrap round, as both are unsigned.
        for (std::size_t start = 0; start + letters.size() <= text.size(); ++start) {
            std::size_t k = 0;
            while (k < letters.size() && Allows(letters[k], text[start + k]))
                ++k;
            if (k < letters.size())
                continue;
            // The limit is tested before the position is added, so exactly maxPositions matches
            // don't count as capped; one more does. The break ends this item only, and the next
            // ones are still scanned.
            if (hit.positions.size() == PSiteSearch::maxPositions) {
                result.outcome.capped = true;
                break;
            }
            hit.positions.push_back(static_cast<std::int32_t>(start + base));
        }
        if (hit.positions.empty())
            result.absent.push_back(hit.itemName);
        else
            result.hits.push_back(std::move(hit));
    }
    return result;
}

// Hits and absent names are compared in order, so the search has to report items in list order, as
// the plain scan does. Of the outcome only the capped flag counts.
bool Same(const PSiteSearch::Result& a, const PSiteSearch::Result& b)
{
    return a.hits == b.hits && a.absent == b.absent && a.outcome.capped == b.outcome.capped;
}

class DefaultLists {
public:
    DefaultLists() : enzymes(DefaultList(PEnzymeList::enzymes)), motifs(DefaultList(PEnzymeList::motifs)) {}

    std::unique_ptr<PEnzymeList> enzymes;
    std::unique_ptr<PEnzymeList> motifs;
    const std::string text = Sequence();
};

const DefaultLists& Lists()
{
    // Built on the first call and shared by both benchmarks, which call it before their timed
    // loops, so loading stays out of the figures. If a list can't be loaded, the exception leaves
    // this call and the next call tries again.
    static const DefaultLists lists;
    return lists;
}

PSiteSearch::Result Search(const PEnzymeList& list, const std::string& text)
{
    return PSiteSearch::Run(*list.GetAllItems(), text, 0, list.GetKind(), 0, true, nullptr);
}

void SiteSearchAllEnzymesAndMotifs(benchmark::State& state)
{
    const DefaultLists& lists = Lists();
    // The check runs before the timed loop, so the slow plain scan doesn't enter the time, and a
    // disagreement gives an error instead of a speed.
    if (!Same(Search(*lists.enzymes, lists.text), PlainScan(*lists.enzymes->GetAllItems(), lists.text, PEnzymeList::enzymes)) ||
        !Same(Search(*lists.motifs, lists.text), PlainScan(*lists.motifs->GetAllItems(), lists.text, PEnzymeList::motifs))) {
        state.SkipWithError("the site search and the plain scan disagree");
        return;
    }
    // One iteration covers both lists, as in the plain scan's benchmark, so the two times can be
    // set side by side. DoNotOptimize keeps the unused results from being optimised away.
    for (auto _ : state) {
        benchmark::DoNotOptimize(Search(*lists.enzymes, lists.text));
        benchmark::DoNotOptimize(Search(*lists.motifs, lists.text));
    }
    state.counters["items"] =
        static_cast<double>(lists.enzymes->GetAllItems()->entries() + lists.motifs->GetAllItems()->entries());
}
BENCHMARK(SiteSearchAllEnzymesAndMotifs)->Unit(benchmark::kMillisecond);

void PlainScanAllEnzymesAndMotifs(benchmark::State& state)
{
    const DefaultLists& lists = Lists();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainScan(*lists.enzymes->GetAllItems(), lists.text, PEnzymeList::enzymes));
        benchmark::DoNotOptimize(PlainScan(*lists.motifs->GetAllItems(), lists.text, PEnzymeList::motifs));
    }
}
BENCHMARK(PlainScanAllEnzymesAndMotifs)->Unit(benchmark::kMillisecond);

} // namespace
