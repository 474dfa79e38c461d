#include "database/PPrimerDatabaseTable.h"

#include "platform/collect/BoundedFileRead.h"
#include "platform/collect/EscapedText.h"
#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWpistream.h"
#include "platform/collect/RWpostream.h"
#include "platform/collect/SafeFileWriter.h"

#include <cstring>
#include <istream>
#include <set>
#include <sstream>

namespace {

bool OnlyBlanksLeft(std::istream& in)
{
    in >> std::ws;
    return in.peek() == std::istream::traits_type::eof();
}

PPrimerDatabaseTable::Loaded Damaged(const std::string& name, const std::string& fault)
{
    PPrimerDatabaseTable::Loaded loaded;
    loaded.status = PPrimerDatabaseTable::Status::Damaged;
    loaded.error = name + " is damaged: " + fault;
    return loaded;
}

} // namespace

std::vector<PDatabasePrimer> PPrimerDatabaseTable::StarterDatabases()
{
    return {PDatabasePrimer(kStarterName, {}, true)};
}

PPrimerDatabaseTable::Loaded PPrimerDatabaseTable::Read(const std::string& path)
{
    const BoundedFileRead::Result content = BoundedFileRead::Of(path, kMaxFileSize);
    switch (content.outcome) {
    case BoundedFileRead::Outcome::NotAFile:
        return Damaged(path, "it is not a regular file");
    case BoundedFileRead::Outcome::TooLarge:
        return Damaged(path, "it is larger than any table of primer databases");
    case BoundedFileRead::Outcome::Read:
        if (!content.bytes.empty()) {
            std::istringstream text(content.bytes);
            return Read(text, path);
        }
        break;
    case BoundedFileRead::Outcome::Unreadable:
        return Loaded{Status::Unreadable, {}, path + " cannot be read: " + std::strerror(content.errorNumber)};
    case BoundedFileRead::Outcome::Missing:
        break;
    }
    return Loaded{Status::Empty, StarterDatabases(), {}};
}

PPrimerDatabaseTable::Loaded PPrimerDatabaseTable::Read(std::istream& in, const std::string& name)
{
    Loaded loaded;
    try {
        RWpistream stream(in);
        int count = 0;
        stream >> count;
        if (count < 0 || static_cast<std::size_t>(count) > kMaxDatabases)
            return Damaged(name, "it counts " + std::to_string(count) + " databases; at most " +
                                     std::to_string(kMaxDatabases) + " are possible");
        std::set<std::string> names;
        for (int index = 0; index < count; ++index) {
            PDatabasePrimer database;
            database.RestoreFrom(stream);
            if (!names.insert(database.GetName()).second)
                return Damaged(name, "two databases are named " + EscapedText::Of(database.GetName()));
            loaded.databases.push_back(std::move(database));
        }
    } catch (const RWExternalErr& failure) {
        return Damaged(name, failure.what());
    }
    if (!OnlyBlanksLeft(in))
        return Damaged(name, "something follows the last database");
    if (loaded.databases.empty())
        return Loaded{Status::Empty, StarterDatabases(), {}};
    loaded.status = Status::Read;
    return loaded;
}

void PPrimerDatabaseTable::Write(std::ostream& out, const std::vector<PDatabasePrimer>& databases)
{
    out << databases.size() << '\n';
    RWpostream stream(out);
    for (const PDatabasePrimer& database : databases)
        database.SaveTo(stream);
}

bool PPrimerDatabaseTable::Write(const std::string& path, const std::vector<PDatabasePrimer>& databases,
                                 std::string& error)
{
    SafeFileWriter writer(path);
    Write(writer.stream(), databases);
    if (!writer.commit()) {
        error = writer.error();
        return false;
    }
    return true;
}
