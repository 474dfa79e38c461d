#include "enzyme/PSiteSearch.h"

#include "enzyme/PEnzyme.h"
#include "enzyme/PSiteMatcher.h"
#include "enzyme/PSiteSearchProgress.h"
#include "platform/collect/RWCollection.h"

#include <algorithm>

namespace {

struct Item {
    const PEnzyme* record = nullptr;
    std::string letters;
    std::int32_t base = 0;
};

// A site without a cut mark, as a motif's, counts from its first base.
std::int32_t BaseOf(const std::string& site, std::int32_t offset, PEnzymeList::Kind kind, bool cutFromStart)
{
    const std::size_t cut = site.find('^');
    if (kind == PEnzymeList::motifs || cut == std::string::npos)
        return offset;
    const auto lettersBefore = static_cast<std::int32_t>(cutFromStart ? cut : site.size() - cut - 1);
    return std::max(0, lettersBefore + offset);
}

std::vector<Item> ItemsOf(const RWCollection& items, std::int32_t offset, PEnzymeList::Kind kind, bool cutFromStart)
{
    std::vector<Item> prepared;
    for (const RWCollectable* collectable : items) {
        const auto* record = static_cast<const PEnzyme*>(collectable);
        const std::string& site = record->GetSite().str();
        std::string letters;
        std::copy_if(site.begin(), site.end(), std::back_inserter(letters), [](char c) { return c != '^'; });
        prepared.push_back({record, std::move(letters), BaseOf(site, offset, kind, cutFromStart)});
    }
    return prepared;
}

// Scans group by group while the progress runs; false when the user cancelled.
bool Scan(const PSiteMatcher& matcher, std::string_view text, PSiteSearchProgress* progress,
          std::vector<PSiteMatcher::Matches>& found)
{
    for (std::size_t group = 0; group < matcher.GetGroupCount(); group += PSiteMatcher::groupsAtOnce) {
        if (progress && !progress->IsRunning())
            return false;
        const std::size_t count = std::min(PSiteMatcher::groupsAtOnce, matcher.GetGroupCount() - group);
        matcher.ScanGroups(group, count, text, PSiteSearch::maxPositions, found);
        if (progress)
            progress->SetValue(static_cast<int>(matcher.GetLastSiteOf(group + count - 1)));
    }
    return !progress || progress->IsRunning();
}

} // namespace

bool PSiteSearch::ShowsProgress(std::size_t textLength, bool showProgress, std::size_t itemCount)
{
    return showProgress && textLength > quickTextLength && itemCount > 0;
}

PSiteSearch::Result PSiteSearch::Run(const RWCollection& items, std::string_view text, std::int32_t offset,
                                     PEnzymeList::Kind kind, std::int32_t maxSites, bool cutFromStart,
                                     PSiteSearchProgress* progress)
{
    const std::vector<Item> prepared = ItemsOf(items, offset, kind, cutFromStart);
    std::vector<std::string> sites;
    for (const Item& item : prepared)
        sites.push_back(item.letters);
    const PSiteMatcher matcher(sites);
    std::vector<PSiteMatcher::Matches> found(prepared.size());
    Result result;
    result.outcome.complete = Scan(matcher, text, progress, found);
    if (!result.outcome.complete)
        return result;
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        const PEnzyme& record = *prepared[i].record;
        std::vector<std::int32_t>& starts = found[i].starts;
        if (starts.empty()) {
            result.absent.push_back(record.GetName().str());
            continue;
        }
        result.outcome.capped = result.outcome.capped || (found[i].more && maxSites == 0);
        if (maxSites > 0 && starts.size() > static_cast<std::size_t>(maxSites))
            continue;
        for (std::int32_t& start : starts)
            start += prepared[i].base;
        result.hits.push_back({record.GetName().str(), record.GetSite().str(), std::move(starts)});
    }
    return result;
}
