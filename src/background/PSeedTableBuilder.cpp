/*
 * Builds the bytes of a seed table from a background index in two stages, on all cores. Count
 * reads the sampled words once to size the directory's runs and to group the buckets into passes;
 * Write then puts the head, the directory and the entries, gathering one pass at a time so that
 * memory is bounded by a pass rather than by the whole table. Count must come before Size and
 * Write, which read the directory and passes it leaves. The index is held by reference and must
 * outlive the builder.
 */
#include "background/PSeedTableBuilder.h"

#include "background/PAllCores.h"
#include "background/PBackgroundIndex.h"
#include "background/PSeedTable.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace {

// Sampled positions a task of a pass covers.
constexpr std::uint64_t kTaskWords = std::uint64_t{1} << 20;
constexpr std::uint64_t kTaskBuckets = std::uint64_t{1} << 14;
constexpr std::size_t kPutPiece = std::size_t{4} << 20;

// The 16 bases held with the first in the lowest bits, turned to hold the first in the highest.
std::uint32_t FirstBaseHighest(std::uint32_t bases)
{
    // Swaps neighbouring bases, then pairs, fours and eights of them, keeping the two bits of a
    // base in order: a first base of C, held as 1, ends as 0x40000000.
    bases = ((bases >> 2) & 0x33333333u) | ((bases & 0x33333333u) << 2);
    bases = ((bases >> 4) & 0x0f0f0f0fu) | ((bases & 0x0f0f0f0fu) << 4);
    bases = ((bases >> 8) & 0x00ff00ffu) | ((bases & 0x00ff00ffu) << 8);
    return (bases >> 16) | (bases << 16);
}

// The unknown bases among the first kMinWidth of a word, from the plane's even bits: each pair of
// bits holds its count already, which spares a call where the processor's count is not assumed.
int UnknownInWidth(std::uint64_t unknown)
{
    std::uint64_t bits = unknown & ((std::uint64_t{1} << (2 * PSeedTable::kMinWidth)) - 1);
    bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
    bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
}

} // namespace

PSeedTableBuilder::PSeedTableBuilder(const PBackgroundIndex& index) : itsIndex(index)
{
    const std::uint64_t bases = index.BaseCount();
    // The end of the places where a word still has kMinWidth bases: 100 bases give 91, so starts 0
    // to 90, of which 23 are sampled. Fewer than 10 bases give 0, and no words at all.
    itsWordEnd = bases >= PSeedTable::kMinWidth ? bases - PSeedTable::kMinWidth + 1 : 0;
    itsDirectoryBases = PSeedTable::DirectoryBasesFor((itsWordEnd + PSeedTable::kStep - 1) / PSeedTable::kStep);
    itsLowBits = 2 * (PSeedTable::kWordBases - itsDirectoryBases);
    itsPassEntries = std::clamp(bases / kBasesAPassEntry, kFewestPassEntries, kPassEntries);
}

// The range is in sampled words, while word gets a position in bases. Count and Gather both read
// through here, and must: Gather's slots fit only if it meets the very words that were counted.
template <typename Word>
void PSeedTableBuilder::ForEachWord(std::uint64_t from, std::uint64_t to, Word&& word) const
{
    for (std::uint64_t at = from * PSeedTable::kStep; at < to * PSeedTable::kStep && at < itsWordEnd;
         at += PSeedTable::kStep)
        if (UnknownInWidth(itsIndex.UnknownAt(at)) <= PSeedTable::kMostUnknown)
            word(FirstBaseHighest(static_cast<std::uint32_t>(itsIndex.BasesAt(at))), at);
}

void PSeedTableBuilder::Spread(const std::function<void(std::uint64_t, std::uint64_t)>& task) const
{
    const std::uint64_t words = (itsWordEnd + PSeedTable::kStep - 1) / PSeedTable::kStep;
    PAllCores::Run((words + kTaskWords - 1) / kTaskWords, [&](std::uint64_t i) {
        const std::uint64_t from = i * kTaskWords, to = std::min(words, (i + 1) * kTaskWords);
        task(from, to);
        // The task has finished with its stretch of the index by now; a later pass reads it anew.
        itsIndex.LetGo(from * PSeedTable::kStep, to * PSeedTable::kStep);
    });
}

std::uint64_t PSeedTableBuilder::Count()
{
    const std::uint64_t buckets = std::uint64_t{1} << (2 * itsDirectoryBases);
    itsDirectory.assign(buckets + 1, 0);
    Spread([this](std::uint64_t from, std::uint64_t to) {
        ForEachWord(from, to, [this](std::uint32_t key, std::uint64_t) {
            // Kept one place to the right, so that the running sum below turns counts into
            // beginnings: counts 3, 0, 2 become 0, 3, 3, 5. Tasks on several cores meet in a
            // bucket, hence the atomic; only the totals matter, so relaxed order will do.
            std::atomic_ref(itsDirectory[(key >> itsLowBits) + 1]).fetch_add(1, std::memory_order_relaxed);
        });
    });
    itsPasses.clear();
    std::uint64_t passStart = 0, passEntries = 0;
    for (std::uint64_t bucket = 0; bucket < buckets; ++bucket) {
        const std::uint64_t entries = itsDirectory[bucket + 1];
        // A pass closes before the bucket that would overfill it: counts 3, 0, 2 with a limit of 4
        // give buckets 0 to 1, then 2 on. A bucket is never split, so one larger than the limit
        // makes a pass by itself.
        if (passEntries > 0 && passEntries + entries > itsPassEntries) {
            itsPasses.push_back({passStart, bucket});
            passStart = bucket;
            passEntries = 0;
        }
        passEntries += entries;
        // The count must be read before this line, as the slot now holds where the next bucket
        // begins.
        itsDirectory[bucket + 1] += itsDirectory[bucket];
    }
    if (passEntries > 0)
        itsPasses.push_back({passStart, buckets});
    return Size();
}

std::uint64_t PSeedTableBuilder::Size() const
{
    return PSeedTable::HeadSize() + 8 * itsDirectory.size() + EntryBytes() * itsDirectory.back();
}

std::vector<std::uint64_t> PSeedTableBuilder::Gather(const Pass& pass) const
{
    const std::uint64_t first = itsDirectory[pass.firstBucket];
    std::vector<std::uint64_t> gathered(itsDirectory[pass.endBucket] - first);
    // A copy of the pass's beginnings, one cursor a bucket; the directory itself stays as it is,
    // for the sort below and for the other passes.
    std::vector<std::uint64_t> next(itsDirectory.begin() + static_cast<std::ptrdiff_t>(pass.firstBucket),
                                    itsDirectory.begin() + static_cast<std::ptrdiff_t>(pass.endBucket));
    Spread([&](std::uint64_t from, std::uint64_t to) {
        ForEachWord(from, to, [&](std::uint32_t key, std::uint64_t at) {
            const std::uint64_t bucket = key >> itsLowBits;
            if (bucket < pass.firstBucket || bucket >= pass.endBucket)
                return;
            // The atomic step hands each word a slot of its own, so tasks can store without a
            // lock. Which word gets which slot depends on timing until the sort.
            const std::uint64_t slot =
                std::atomic_ref(next[bucket - pass.firstBucket]).fetch_add(1, std::memory_order_relaxed);
            // Last bases in the upper half and position in the lower, so that plain number order
            // sorts by bases and then by place. Position 1000 is kept as 250, which fits 32 bits
            // for any background within kMaxBases.
            gathered[slot - first] = (std::uint64_t{key & ((1u << itsLowBits) - 1)} << 32) | (at / PSeedTable::kStep);
        });
    });
    // Filed by their last bases, then by place, so that the same background gives the same bytes.
    const std::uint64_t buckets = pass.endBucket - pass.firstBucket;
    PAllCores::Run((buckets + kTaskBuckets - 1) / kTaskBuckets, [&](std::uint64_t task) {
        const std::uint64_t end = std::min(pass.endBucket, pass.firstBucket + (task + 1) * kTaskBuckets);
        for (std::uint64_t bucket = pass.firstBucket + task * kTaskBuckets; bucket < end; ++bucket)
            std::sort(gathered.begin() + static_cast<std::ptrdiff_t>(itsDirectory[bucket] - first),
                      gathered.begin() + static_cast<std::ptrdiff_t>(itsDirectory[bucket + 1] - first));
    });
    return gathered;
}

bool PSeedTableBuilder::Write(const std::function<bool(std::string_view)>& put,
                              const std::function<bool(std::uint64_t)>& progress) const
{
    if (!put(PSeedTable::HeadOf(itsDirectoryBases, itsIndex.BaseCount(), itsDirectory.back())))
        return false;
    // The numbers go out as they lie in memory, the form in which the table's DirectoryAt copies
    // them back.
    std::string_view directory(reinterpret_cast<const char*>(itsDirectory.data()), 8 * itsDirectory.size());
    for (; !directory.empty(); directory.remove_prefix(std::min(kPutPiece, directory.size())))
        if (!put(directory.substr(0, kPutPiece)))
            return false;
    std::string piece;
    piece.reserve(kPutPiece + EntryBytes());
    const auto lowBytes = static_cast<std::size_t>(PSeedTable::LowBytesFor(itsDirectoryBases));
    for (std::uint64_t done = 0; done < itsPasses.size(); ++done) {
        // Passes follow bucket order and so do the entries within them, which makes the entries
        // line up with the directory. The gathered vector is freed when this loop ends, before the
        // next pass is gathered.
        for (std::uint64_t entry : Gather(itsPasses[done])) {
            const auto low = static_cast<std::uint32_t>(entry >> 32);
            const auto quarter = static_cast<std::uint32_t>(entry);
            // The lowest-addressed bytes of low are kept, one for a 12-base directory and three
            // for a 4-base one; the table's LowAt masks off the same number.
            piece.append(reinterpret_cast<const char*>(&low), lowBytes);
            piece.append(reinterpret_cast<const char*>(&quarter), sizeof quarter);
            // Tested after a whole entry is added, so a piece may run over by a little less than
            // an entry, which the reserve allows for.
            if (piece.size() >= kPutPiece) {
                if (!put(piece))
                    return false;
                piece.clear();
            }
        }
        // A false from progress stops the writing, as a failed put does, and leaves the output
        // incomplete. The last entries of a finished pass may still wait in piece here.
        if (!progress(done + 1))
            return false;
    }
    // Puts what is left below a full piece; with nothing left, put is not called with empty bytes.
    return piece.empty() || put(piece);
}
