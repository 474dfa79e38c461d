/*
 * Keeps a designed panel as it grows and works out its figures on demand. Amplicons refer to their
 * primers by index, so both lists are extended together and cut back together to an earlier mark.
 * Pool reports and coverage are computed afresh from the lists at each call, and the coverage
 * relies on the amplicons standing left to right.
 */
#include "panel/PTileDesign.h"

#include <algorithm>
#include <cstdio>

std::string PTileDesign::Primer::ShownRating() const
{
    return rating ? std::to_string(*rating) : kWithheldRating;
}

std::string PTileDesign::Primer::ShownTm() const
{
    if (!tm)
        return kWithheldRating;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(*tm));
    return text;
}

const char* PTileDesign::Gap::Describe(GapReason reason)
{
    switch (reason) {
    case GapReason::kOnlyVariablePositions: return "only variable positions";
    case GapReason::kDimerConflicts: return "dimer conflicts";
    case GapReason::kPoolProducts: return "products with the pool";
    case GapReason::kNoPrimerPasses: break;
    }
    return "no primer passes the criteria";
}

PTileDesign::PTileDesign(PTileRequest request, std::string referenceName, int32_t referenceLength)
    : itsRequest(std::move(request)), itsReferenceName(std::move(referenceName)), itsReferenceLength(referenceLength)
{
}

std::vector<PTileDesign::PoolReport> PTileDesign::PoolReports() const
{
    std::vector<PoolReport> reports;
    for (int pool = 1; pool <= itsRequest.pools; ++pool) {
        PoolReport report;
        report.pool = pool;
        report.dimerCelsius = itsRequest.primers.dimerCelsius;
        report.amplicons = int(std::count_if(itsAmplicons.begin(), itsAmplicons.end(),
                                             [pool](const Amplicon& amplicon) { return amplicon.pool == pool; }));
        for (const Primer* primer : PoolPrimers(pool)) {
            const int length = primer->end - primer->start;
            // A length of 0 stands for no primer seen yet; a plain minimum would stay at 0.
            report.shortestPrimer = report.shortestPrimer == 0 ? length : std::min(report.shortestPrimer, length);
            report.longestPrimer = std::max(report.longestPrimer, length);
            if (primer->tm) {
                // The first primer with a Tm seeds both bounds, so they stay absent when the pool
                // has none.
                report.tmLowest = std::min(report.tmLowest.value_or(*primer->tm), *primer->tm);
                report.tmHighest = std::max(report.tmHighest.value_or(*primer->tm), *primer->tm);
            }
        }
        // A pool without a listed dimer still reports its own number, with both primers absent.
        report.worst.pool = pool;
        for (const PoolDimer& dimer : itsPoolDimers) {
            if (dimer.pool == pool)
                report.worst = dimer;
        }
        reports.push_back(report);
    }
    return reports;
}

double PTileDesign::Coverage() const
{
    const auto [covered, asked] = CoveredOfAsked();
    return asked > 0 ? double(covered) / double(asked) : 0;
}

double PTileDesign::CoveragePercent() const
{
    const auto [covered, asked] = CoveredOfAsked();
    // The whole-number division cuts instead of rounding: 9996 of 10000 bases give 999, shown as
    // 99.9.
    return asked > 0 ? double(covered * 1000 / asked) / 10 : 0;
}

std::pair<int64_t, int64_t> PTileDesign::CoveredOfAsked() const
{
    int64_t asked = 0;
    int64_t covered = 0;
    for (const PTileRequest::Range& region : itsRequest.RegionsOf(itsReferenceLength)) {
        asked += region.end - region.start;
        // The amplicons are placed left to right, so a running end counts each base once.
        int32_t reached = region.start;
        for (const Amplicon& amplicon : itsAmplicons) {
            // In a region 0-1000, amplicons at 0-400 and 350-750 count 400 and then 350 bases, the
            // second from 400 on.
            const int32_t start = std::max(amplicon.start, reached);
            const int32_t end = std::min(amplicon.end, region.end);
            if (end > start) {
                covered += end - start;
                reached = end;
            }
        }
    }
    return {covered, asked};
}

std::vector<const PTileDesign::Primer*> PTileDesign::PoolPrimers(int pool) const
{
    std::vector<const Primer*> primers;
    for (const Primer& primer : itsPrimers) {
        if (primer.pool == pool)
            primers.push_back(&primer);
    }
    return primers;
}

void PTileDesign::AddAmplicon(Amplicon amplicon, Primer left, Primer right)
{
    // The number follows from the count, so after a roll back the next amplicon takes up the
    // numbers and names that were freed.
    amplicon.number = int(itsAmplicons.size()) + 1;
    const std::string stem = itsRequest.scheme + "_" + std::to_string(amplicon.number);
    left.name = stem + "_LEFT";
    right.name = stem + "_RIGHT";
    left.pool = right.pool = amplicon.pool;
    left.forward = true;
    right.forward = false;
    // The index is read before the push, when the size is the place the primer is about to take.
    amplicon.left = itsPrimers.size();
    itsPrimers.push_back(std::move(left));
    amplicon.right = itsPrimers.size();
    itsPrimers.push_back(std::move(right));
    itsAmplicons.push_back(amplicon);
}

void PTileDesign::ReplaceAmplicon(std::size_t place, const Amplicon& amplicon, Primer left, Primer right)
{
    Amplicon& replaced = itsAmplicons.at(place);
    // The loop holds pointers to this method's own copies, so each can be changed and then moved
    // into the old primer's place.
    for (auto [primer, index] : {std::pair{&left, replaced.left}, std::pair{&right, replaced.right}}) {
        const Primer& old = itsPrimers[index];
        // These must be copied before the move below, which overwrites the old primer they are
        // read from.
        primer->name = old.name;
        primer->pool = old.pool;
        primer->forward = old.forward;
        itsPrimers[index] = std::move(*primer);
    }
    replaced.start = amplicon.start;
    replaced.end = amplicon.end;
    replaced.offTargets = amplicon.offTargets;
}

void PTileDesign::AddGap(Gap gap)
{
    itsGaps.push_back(gap);
}

void PTileDesign::RollBackTo(const Mark& mark)
{
    // The mark must come from this design at an earlier, smaller state, as resize would fill up a
    // shorter list with default entries. An amplicon replaced below the mark keeps its new pair.
    itsAmplicons.resize(mark.amplicons);
    itsPrimers.resize(mark.primers);
    itsGaps.resize(mark.gaps);
}
