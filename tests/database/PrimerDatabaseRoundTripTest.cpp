// Primer databases drawn at random, written to the primer database table and read back: each
// database keeps its name and each primer its name, letters, place and strand.
#include "support/PRecordingMessages.h"
#include "support/TemporaryFolder.h"

#include "database/PPrimerDatabaseTable.h"
#include "support/GeneratedSequences.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

namespace {

// Letters, digits, spaces, punctuation and a few letters of two bytes: what a user types.
rc::Gen<std::string> TypedName(int fewest, int most)
{
    const std::vector<std::string> characters = {"A", "z", "0", "9", " ", "_", "-", ".", "'", "é", "µ", "Ω"};
    return rc::gen::mapcat(rc::gen::inRange(fewest, most + 1), [characters](int count) {
        return rc::gen::map(rc::gen::container<std::vector<std::string>>(std::size_t(count), rc::gen::elementOf(characters)),
                            [](const std::vector<std::string>& picked) {
                                std::string name;
                                for (const std::string& character : picked)
                                    name += character;
                                return name;
                            });
    });
}

PDatabasePrimer DrawnDatabase()
{
    PRecordingMessages messages;
    PDatabasePrimer database(*TypedName(1, int(PDatabasePrimer::kMaxNameLength)), {}, true);
    const int primers = *rc::gen::inRange(0, 8);
    for (int i = 0; i < primers; ++i) {
        const bool named = *rc::gen::arbitrary<bool>();
        const RWCString name(named ? *TypedName(1, 20) : std::string());
        const std::string letters =
            *GeneratedSequences::Bases(1, int(PDatabasePrimer::kMaxPrimerLength), "ACGTRYKMSWBDHVN");
        database.AddPrimer(named ? &name : nullptr, RWCString(letters), *rc::gen::inRange(0, 100000),
                           std::int16_t(*rc::gen::inRange(0, 2)), false, 0, messages);
    }
    return database;
}

void ExpectSameDatabase(const PDatabasePrimer& read, const PDatabasePrimer& written)
{
    RC_ASSERT(read.GetName() == written.GetName());
    RC_ASSERT(read.GetCount() == written.GetCount());
    for (std::size_t i = 0; i < written.GetCount(); ++i) {
        const PCPrimer& one = read.At(i);
        const PCPrimer& other = written.At(i);
        RC_ASSERT((one.GetName() == nullptr) == (other.GetName() == nullptr));
        if (other.GetName() != nullptr)
            RC_ASSERT(one.GetName()->str() == other.GetName()->str());
        RC_ASSERT(one.GetSequence().str() == other.GetSequence().str());
        RC_ASSERT(one.GetPosition() == other.GetPosition());
        RC_ASSERT(one.GetStrand() == other.GetStrand());
    }
}

}  // namespace

RC_GTEST_PROP(PrimerDatabaseRoundTrip, DatabasesWrittenToTheTableAreReadBackAsTheyWere, ())
{
    const auto count = *rc::gen::inRange<std::size_t>(1, 5);
    std::vector<PDatabasePrimer> databases;
    for (std::size_t i = 0; i < count; ++i)
        databases.push_back(DrawnDatabase());
    const TemporaryFolder folder;
    const std::string path = folder.PathOf(PPrimerDatabaseTable::kFileName);
    std::string error;
    RC_ASSERT(PPrimerDatabaseTable::Write(path, databases, error));
    const PPrimerDatabaseTable::Loaded loaded = PPrimerDatabaseTable::Read(path);
    if (loaded.status != PPrimerDatabaseTable::Status::Read)
        RC_FAIL(loaded.error);
    RC_ASSERT(loaded.databases.size() == databases.size());
    for (std::size_t i = 0; i < databases.size(); ++i)
        ExpectSameDatabase(loaded.databases[i], databases[i]);
}
