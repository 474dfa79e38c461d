#include "CliProcess.h"

#include "platform/collect/FileIdentity.h"
#include "platform/collect/SipHash.h"
#include "support/ChildMeasure.h"
#include "support/ForgedIndexSources.h"
#include "support/SyntheticGenome.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace {

const std::string kForward = "GATCCTAGGCTTACGAGTCC";
const std::string kReverse = "TGCAAGTCGGATCCATGACG";
// The reverse primer's reverse complement.
const std::string kReverseSite = "CGTCATGGATCCGACTTGCA";

class CliPcr : public testing::Test {
protected:
    TemporaryFolder work;
    std::string cache = work.PathOf("cache");

    CliProcess::Outcome Pcr(std::vector<std::string> words)
    {
        std::vector<std::string> all = {"pcr", "--forward", kForward, "--reverse", kReverse, "--cache", cache};
        all.insert(all.end(), words.begin(), words.end());
        return CliProcess::Run(all);
    }
    // Whether the cache holds a background's table of words.
    bool KeepsATable() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(cache))
            if (entry.path().extension() == ".seeds")
                return true;
        return false;
    }
};

// One product on each strand: the forward primer at 6 with one mismatch (its first base) and
// the reverse site ending at 55; the reverse primer at 4 of the second record.
TEST_F(CliPcr, ListsEachProductAsARowAndKeepsTheIndex)
{
    const std::string file = work.PathOf("background.fa");
    TemporaryFolder::WriteAll(file, ">one\nACGTA" + std::string("T") + kForward.substr(1) + "ACGTACGTAC" + kReverseSite
                                        + "GG\n>two\nTTT" + kReverse + "AAAA" + "GGACTCGTAAGCCTAGGATC\n");
    const CliProcess::Outcome first = Pcr({file});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "sequence\tstart\tend\tstrand\tlength\tforward_mismatches\treverse_mismatches\n"
                         "one\t6\t55\t+\t50\t1\t0\n"
                         "two\t4\t47\t-\t44\t0\t0\n");
    EXPECT_EQ(first.err, "");
    // The index, the seal of its check, and the key their hashes are made with.
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(cache)) {
        const std::string extension = entry.path().extension().string();
        kept.push_back(extension == ".index" || extension == ".checked" ? "*" + extension
                                                                        : entry.path().filename().string());
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"*.checked", "*.index", "secret.key"}));
    EXPECT_EQ(Pcr({file}).out, first.out);
    EXPECT_EQ(Pcr({file, "--mismatches", "0"}).out, "sequence\tstart\tend\tstrand\tlength\tforward_mismatches\t"
                                                     "reverse_mismatches\ntwo\t4\t47\t-\t44\t0\t0\n");
    EXPECT_EQ(Pcr({file, "--max-length", "43"}).status, 1);
}

// By default the last two bases of a primer must match: a mismatch on the third base from the
// 3' end still primes, one on the second does not, and --three-prime-exact 3 guards the third.
TEST_F(CliPcr, TheLastTwoBasesMustMatchUnlessToldMore)
{
    const auto background = [this](std::size_t mismatch) {
        std::string site = kForward;
        site[mismatch] = site[mismatch] == 'A' ? 'T' : 'A';
        const std::string file = work.PathOf("third" + std::to_string(mismatch) + ".fa");
        TemporaryFolder::WriteAll(file, ">one\nACGTA" + site + "ACGTACGTAC" + kReverseSite + "GG\n");
        return file;
    };
    const std::string header = "sequence\tstart\tend\tstrand\tlength\tforward_mismatches\treverse_mismatches\n";
    const std::string thirdFromEnd = background(kForward.size() - 3);
    const CliProcess::Outcome primed = Pcr({thirdFromEnd});
    ASSERT_EQ(primed.status, 0) << primed.err;
    EXPECT_EQ(primed.out, header + "one\t6\t55\t+\t50\t1\t0\n");
    const CliProcess::Outcome guarded = Pcr({thirdFromEnd, "--three-prime-exact", "3"});
    EXPECT_EQ(guarded.status, 1);
    EXPECT_EQ(guarded.out, header);
    const CliProcess::Outcome secondFromEnd = Pcr({background(kForward.size() - 2)});
    EXPECT_EQ(secondFromEnd.status, 1);
    EXPECT_EQ(secondFromEnd.out, header);
}

// Indexing a background the first time, its table of words included, holds at most 1.5 bytes a
// base more than the program holds with a background of one short record. Allowed beside that,
// whatever the background's size: 16 MiB for the pieces read and written, and 2 MiB a core for
// the stretch of the index each core reads before letting it go, and its stack. Without
// mismatches the search that follows reads few pages of the table, which a search with them may
// read whole: those are pages of the file, not memory the indexing took.
TEST_F(CliPcr, IndexingALargeBackgroundHoldsAtMostOneAndAHalfBytesABase)
{
    if (!ChildMeasure::kMemoryIsMeasurable)
        GTEST_SKIP() << "the address sanitizer's own memory would be counted";
    const std::int64_t bases = std::int64_t{40} << 20;
    const std::int64_t allowance =
        (std::int64_t{16} << 20) + (std::int64_t{2} << 20) * std::thread::hardware_concurrency();
    const std::string small = work.PathOf("small.fa"), large = work.PathOf("large.fa");
    TemporaryFolder::WriteAll(small, ">one\nACGTA" + kForward + "ACGTACGTAC" + kReverseSite + "GG\n");
    ASSERT_TRUE(SyntheticGenome::Write(large, static_cast<std::uint64_t>(bases), 11));
    const CliProcess::Outcome few = Pcr({small});
    ASSERT_EQ(few.status, 0) << few.err;
    const CliProcess::Outcome many = Pcr({large, "--max-mismatches", "0"});
    ASSERT_LE(many.status, 1) << many.err;
    EXPECT_TRUE(KeepsATable());
    EXPECT_LE(many.peakResident - few.peakResident, bases * 3 / 2 + allowance)
        << many.peakResident << " against " << few.peakResident;
}

// A background of more than 32 Mbases gets a table of words, through which a search without
// mismatches looks its sites up. Sites at the first base of the second and third records and at
// the last base of a record make their products; a pair whose sites lie in two records, the one
// ending "four" and the other starting "five", makes none. The planted records come first, the
// generated genome after them.
TEST_F(CliPcr, FindsSitesAtTheEdgesOfRecordsButNoneAcrossTwo)
{
    const auto filler = [](std::size_t length) {
        std::string bases;
        while (bases.size() < length)
            bases += "CAT";
        return bases.substr(0, length);
    };
    const std::string forwardSite = "GGACTCGTAAGCCTAGGATC";  // the forward primer's reverse complement
    // "two" starts at base 38 of the whole and "three" at 141, at two shifts of the table's
    // every fourth base.
    const std::string planted = ">one\n" + filler(37) + "\n>two\n" + kForward + filler(30) + kReverseSite + filler(13)
        + kReverse + "\n>three\n" + kReverse + filler(25) + forwardSite + "\n>four\n" + filler(40) + kForward
        + "\n>five\n" + kReverseSite + filler(10) + "\n";
    const std::string generated = work.PathOf("generated.fa"), file = work.PathOf("background.fa");
    ASSERT_TRUE(SyntheticGenome::Write(generated, std::uint64_t{33} << 20, 5));
    TemporaryFolder::WriteAll(file, planted + TemporaryFolder::ReadAll(generated));
    std::filesystem::remove(generated);
    const CliProcess::Outcome found = Pcr({file, "--max-mismatches", "0"});
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.out, "sequence\tstart\tend\tstrand\tlength\tforward_mismatches\treverse_mismatches\n"
                         "two\t1\t70\t+\t70\t0\t0\n"
                         "three\t1\t65\t-\t65\t0\t0\n");
    EXPECT_TRUE(KeepsATable());
}

// A second change within the clock's tick of a background's last change can leave its identity
// as it was (its size, its modification time, set back here, and its status-change time), so an
// index made in that tick records the content's hash and is used again only while the content
// hashes the same. The status-change time cannot be set back: the cache file is given the sources
// line such a change would leave, the file's identity after it, under the folder's key.
TEST_F(CliPcr, ABackgroundChangedWithinItsClockTickIsToldByItsContent)
{
    const std::string file = work.PathOf("background.fa");
    // The second has a mismatch on the forward primer's last base: no product.
    const std::string before = ">one\nACGTA" + kForward + "ACGTACGTAC" + kReverseSite + "GG\n";
    const std::string after = ">one\nACGTA" + kForward.substr(0, 19) + "A" + "ACGTACGTAC" + kReverseSite + "GG\n";
    const std::string product = "one\t6\t55\t+\t50\t0\t0\n";
    TemporaryFolder::WriteAll(file, before);
    struct stat written {};
    ASSERT_EQ(::stat(file.c_str(), &written), 0);
    const CliProcess::Outcome built = Pcr({file});
    ASSERT_EQ(built.status, 0) << built.err;
    ASSERT_NE(built.out.find(product), std::string::npos) << built.out;
    std::string index;
    for (const auto& entry : std::filesystem::directory_iterator(cache))
        if (entry.path().extension() == ".index")
            index = entry.path().string();
    const std::string good = TemporaryFolder::ReadAll(index);
    TemporaryFolder::WriteAll(file, after);
    const timespec times[2] = {written.st_atim, written.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    const std::optional<FileIdentity> identity = FileIdentity::Of(file);
    ASSERT_TRUE(identity);
    ASSERT_EQ(identity->size, written.st_size);
    ASSERT_EQ(identity->modifiedNs, written.st_mtim.tv_sec * 1'000'000'000LL + written.st_mtim.tv_nsec);
    SipHash::Key key{};
    const std::string keyBytes = TemporaryFolder::ReadAll(cache + "/secret.key");
    ASSERT_EQ(keyBytes.size(), key.size());
    std::memcpy(key.data(), keyBytes.data(), key.size());
    const auto hashingContent = [&](const std::string& content) {
        return WithSources(good, SourcesLine(file, identity->Text(), content), key);
    };
    // The line with the content's present hash is taken: the index of the first content.
    TemporaryFolder::WriteAll(index, hashingContent(after));
    const CliProcess::Outcome same = Pcr({file});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_NE(same.out.find(product), std::string::npos) << same.out;
    // With the hash of the content it was indexed from, the file is read again.
    TemporaryFolder::WriteAll(index, hashingContent(before));
    const CliProcess::Outcome changed = Pcr({file});
    EXPECT_EQ(changed.status, 1) << changed.out;
    EXPECT_EQ(changed.out.find(product), std::string::npos) << changed.out;
}

// The index file of the one background indexed.
std::string IndexIn(const std::string& cache)
{
    for (const auto& entry : std::filesystem::directory_iterator(cache))
        if (entry.path().extension() == ".index")
            return entry.path().string();
    return {};
}

// A background touched (its times set back years) or copied over itself (a new inode) is read
// again and known by its content's hash, taken as it was indexed: its index is kept, not written
// anew. One changed at the same size is indexed again. The file is indexed once the clock has
// passed its last change, so that its identity alone would have told it.
TEST_F(CliPcr, ABackgroundTouchedOrCopiedOverItselfKeepsItsIndex)
{
    const std::string file = work.PathOf("background.fa");
    const std::string content = ">one\nACGTA" + kForward + "ACGTACGTAC" + kReverseSite + "GG\n";
    TemporaryFolder::WriteAll(file, content);
    for (std::optional<FileIdentity> written = FileIdentity::Of(file);
         written && written->IsRecent(FileIdentity::ClockNs());)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string header = "sequence\tstart\tend\tstrand\tlength\tforward_mismatches\treverse_mismatches\n";
    const std::string product = header + "one\t6\t55\t+\t50\t0\t0\n";
    const CliProcess::Outcome built = Pcr({file});
    ASSERT_EQ(built.out, product) << built.err;
    const std::string index = IndexIn(cache);
    const std::optional<FileIdentity> kept = FileIdentity::Of(index);
    ASSERT_TRUE(kept);

    const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), longAgo, 0), 0);
    const CliProcess::Outcome touched = Pcr({file});
    EXPECT_EQ(touched.out, product);
    EXPECT_EQ(touched.err, "");
    EXPECT_EQ(FileIdentity::Of(index), kept);

    const std::string copy = work.PathOf("copy.fa");
    TemporaryFolder::WriteAll(copy, content);
    std::filesystem::rename(copy, file);
    const CliProcess::Outcome copied = Pcr({file});
    EXPECT_EQ(copied.out, product);
    EXPECT_EQ(copied.err, "");
    EXPECT_EQ(FileIdentity::Of(index), kept);

    // The forward primer's last base changed: no product, and a new index.
    std::string changed = content;
    changed[5 + kForward.size() + 4] = 'A';
    TemporaryFolder::WriteAll(file, changed);
    const CliProcess::Outcome rebuilt = Pcr({file});
    EXPECT_EQ(rebuilt.status, 1);
    EXPECT_EQ(rebuilt.out, header);
    EXPECT_NE(FileIdentity::Of(index), kept);
}

// An index whose version number (the eight bytes after its magic) is an older one is made anew,
// with a note saying so, and comes out as the first one did; one of a later version is made anew
// without the note.
TEST_F(CliPcr, AnIndexOfAnOlderVersionIsMadeAnewWithANote)
{
    const std::string file = work.PathOf("background.fa");
    TemporaryFolder::WriteAll(file, ">one\nACGTA" + kForward + "ACGTACGTAC" + kReverseSite + "GG\n");
    const CliProcess::Outcome built = Pcr({file});
    ASSERT_EQ(built.status, 0) << built.err;
    const std::string index = IndexIn(cache);
    const std::string good = TemporaryFolder::ReadAll(index);
    std::uint64_t version = 0;
    std::memcpy(&version, good.data() + 8, 8);
    ASSERT_GT(version, 1u);
    const auto withVersion = [&good](std::uint64_t number) {
        std::string forged = good;
        std::memcpy(forged.data() + 8, &number, 8);
        return forged;
    };
    for (const std::uint64_t older : {std::uint64_t{1}, version - 1}) {
        TemporaryFolder::WriteAll(index, withVersion(older));
        const CliProcess::Outcome again = Pcr({file});
        EXPECT_EQ(again.out, built.out) << older;
        EXPECT_EQ(again.err, "vantiro pcr: The background index was made by an older version of Vantiro: it is made "
                             "anew.\n")
            << older;
        EXPECT_EQ(TemporaryFolder::ReadAll(index), good) << older;
    }
    TemporaryFolder::WriteAll(index, withVersion(version + 1));
    const CliProcess::Outcome later = Pcr({file});
    EXPECT_EQ(later.out, built.out);
    EXPECT_EQ(later.err, "");
    EXPECT_EQ(TemporaryFolder::ReadAll(index), good);
}

TEST_F(CliPcr, RefusesBadPrimersAndUnusableBackgrounds)
{
    const std::string onlyN = work.PathOf("n.fa");
    TemporaryFolder::WriteAll(onlyN, ">n\nNNNNNNNN\n");
    const std::string letter = work.PathOf("letter.txt");
    TemporaryFolder::WriteAll(letter, "Dear colleague,\n");
    const CliProcess::Outcome n = Pcr({onlyN});
    EXPECT_EQ(n.status, 2);
    EXPECT_EQ(n.err, "vantiro pcr: The background holds only N: there is nothing to find products in.\n");
    const CliProcess::Outcome notSequence = Pcr({letter});
    EXPECT_EQ(notSequence.status, 2);
    EXPECT_EQ(notSequence.err, "vantiro pcr: The background file " + letter
                                   + " is not a FASTA or GenBank sequence file.\n");
    const CliProcess::Outcome badPrimer = CliProcess::Run({"pcr", "--forward", "ACGN", "--reverse", kReverse, onlyN});
    EXPECT_EQ(badPrimer.status, 2);
    EXPECT_NE(badPrimer.err.find("--forward must hold only A, C, G and T"), std::string::npos) << badPrimer.err;
    EXPECT_EQ(Pcr({}).status, 2);
}

} // namespace

namespace {

// A file of pairs, one a line, named or numbered, with a comment and a blank line passed
// over: all of them are looked for in one run, each row led by its pair.
TEST_F(CliPcr, TakesAFileOfPairsAndListsEachPairsProducts)
{
    const std::string file = work.PathOf("background.fa");
    TemporaryFolder::WriteAll(file, ">one\nACGTA" + kForward + "ACGTACGTAC" + kReverseSite + "GG\n");
    const std::string pairs = work.PathOf("pairs.tsv");
    TemporaryFolder::WriteAll(pairs, "# forward, reverse, name\n" + kForward + "\t" + kReverse + "\tfirst\n\n" + kReverse
                                         + "\t" + kForward + "\n" + "acgtacgtacgtacgtacgt\t" + kReverse + "\tnone\n");
    const CliProcess::Outcome run = CliProcess::Run({"pcr", "--pair-file", pairs, "--cache", cache, file});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "pair\tforward\treverse\tsequence\tstart\tend\tstrand\tlength\tforward_mismatches\treverse_mismatches\n"
                       "first\t" + kForward + "\t" + kReverse + "\tone\t6\t55\t+\t50\t0\t0\n"
                       "pair 2\t" + kReverse + "\t" + kForward + "\tone\t6\t55\t-\t50\t0\t0\n");
    const CliProcess::Outcome piped = CliProcess::Run({"pcr", "--pair-file", "-", "--cache", cache, file},
                                                      kForward + " " + kReverse + "\n");
    EXPECT_EQ(piped.out, "pair\tforward\treverse\tsequence\tstart\tend\tstrand\tlength\tforward_mismatches\treverse_mismatches\n"
                         "pair 1\t" + kForward + "\t" + kReverse + "\tone\t6\t55\t+\t50\t0\t0\n");
}

// An empty field is a column of its own: the values after it keep their columns, in a pair
// search's table (an empty note before the primers) and in a plain line (an empty name, then a
// word that is no name).
TEST_F(CliPcr, EmptyFieldsOfAFileOfPairsKeepTheirColumns)
{
    const std::string file = work.PathOf("background.fa");
    TemporaryFolder::WriteAll(file, ">one\nACGTA" + kForward + "ACGTACGTAC" + kReverseSite + "GG\n");
    const std::string table = work.PathOf("table.tsv");
    TemporaryFolder::WriteAll(table, "template\trank\tnote\tsense_sequence\tantisense_sequence\n"
                                     "one\t1\t\t" + kForward + "\t" + kReverse + "\n"
                                     "one\t2\t\t" + kReverse + "\t" + kForward + "\t\n");
    const std::string plain = work.PathOf("plain.tsv");
    TemporaryFolder::WriteAll(plain, kForward + "\t" + kReverse + "\t\tsecond\n");
    const std::string header =
        "pair\tforward\treverse\tsequence\tstart\tend\tstrand\tlength\tforward_mismatches\treverse_mismatches\n";
    const CliProcess::Outcome fromTable = CliProcess::Run({"pcr", "--pair-file", table, "--cache", cache, file});
    ASSERT_EQ(fromTable.status, 0) << fromTable.err;
    EXPECT_EQ(fromTable.out, header + "one #1\t" + kForward + "\t" + kReverse + "\tone\t6\t55\t+\t50\t0\t0\n"
                             "one #2\t" + kReverse + "\t" + kForward + "\tone\t6\t55\t-\t50\t0\t0\n");
    const CliProcess::Outcome fromPlain = CliProcess::Run({"pcr", "--pair-file", plain, "--cache", cache, file});
    ASSERT_EQ(fromPlain.status, 0) << fromPlain.err;
    EXPECT_EQ(fromPlain.out, header + "pair 1\t" + kForward + "\t" + kReverse + "\tone\t6\t55\t+\t50\t0\t0\n");
}

TEST_F(CliPcr, RefusesAnUnreadableFileOfPairsNamingTheLine)
{
    const std::string file = work.PathOf("background.fa");
    TemporaryFolder::WriteAll(file, ">one\nACGT\n");
    const std::string bad = work.PathOf("bad.tsv");
    TemporaryFolder::WriteAll(bad, kForward + "\t" + kReverse + "\n" + kForward + "\tACGN\n");
    const std::string lone = work.PathOf("lone.tsv");
    TemporaryFolder::WriteAll(lone, "# nothing\n" + kForward + "\n");
    const std::string empty = work.PathOf("empty.tsv");
    TemporaryFolder::WriteAll(empty, "# nothing\n\n");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--pair-file", bad}, bad + " line 2: \"ACGN\" is no primer (A, C, G and T only, at most 64 of them)"},
        {{"--pair-file", lone}, lone + " line 2 holds no forward and reverse primer"},
        {{"--pair-file", empty}, empty + " holds no primer pair"},
        {{"--pair-file", work.PathOf("missing.tsv")}, "--pair-file " + work.PathOf("missing.tsv") + " cannot be read"},
        {{"--pair-file", bad, "--forward", kForward}, "--pair-file takes the place of --forward and --reverse"},
    };
    for (const auto& [words, err] : cases) {
        std::vector<std::string> all = {"pcr", "--cache", cache, file};
        all.insert(all.end(), words.begin(), words.end());
        const CliProcess::Outcome run = CliProcess::Run(all);
        EXPECT_EQ(run.status, 2) << err;
        EXPECT_EQ(run.err.rfind("vantiro pcr: " + err + "\n", 0), 0u) << run.err;
    }
}

// A protein file is no background: refused with the reason, nothing listed.
TEST_F(CliPcr, RefusesAProteinBackground)
{
    const std::string protein = work.PathOf("protein.fa");
    TemporaryFolder::WriteAll(protein, ">sp|P69905\nMVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSF\n");
    const CliProcess::Outcome run = Pcr({protein});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vantiro pcr: The background file " + protein
                           + " is not DNA: record \"sp|P69905\" holds 'L' on line 2, which is no DNA letter.\n");
}

} // namespace
