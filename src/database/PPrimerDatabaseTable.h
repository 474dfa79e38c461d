#pragma once
// data/PRIMERDB.TBL: every primer database on the portable stream. The first line holds the
// number of databases; each database follows as its primer count, its primers and its name.

#include "database/PDatabasePrimer.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

class PPrimerDatabaseTable {
public:
    static constexpr std::size_t kMaxDatabases = 50;
    static constexpr std::size_t kMaxFileSize = 1u << 20;
    static constexpr const char* kFileName = "PRIMERDB.TBL";
    // The one database of a new or empty table.
    static constexpr const char* kStarterName = "MyPrimers";

    // Empty: the file is missing, empty or holds no database. Unreadable: it is there but
    // cannot be read, so what it holds is unknown.
    enum class Status { Read, Empty, Damaged, Unreadable };

    struct Loaded {
        Status status = Status::Empty;
        std::vector<PDatabasePrimer> databases;
        // Names the file and the fault when the file is damaged or unreadable.
        std::string error;
    };

    static Loaded Read(const std::string& path);
    static Loaded Read(std::istream& in, const std::string& name);
    // Replaces the file whole, or leaves it as it was and returns false with `error` set.
    static bool Write(const std::string& path, const std::vector<PDatabasePrimer>& databases, std::string& error);
    static void Write(std::ostream& out, const std::vector<PDatabasePrimer>& databases);
    // What a table without databases stands for.
    static std::vector<PDatabasePrimer> StarterDatabases();
};
