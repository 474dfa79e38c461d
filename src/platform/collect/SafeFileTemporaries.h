#pragma once
// The temporary files that SafeFileWriter writes beside a target before renaming them into
// place. Their names carry this program's mark and the writing process's id, so a temporary
// left by a save that was killed can be told from anything else and removed later.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

class SafeFileTemporaries {
public:
    // The longest file name a folder takes.
    static constexpr std::size_t kLongestName = 255;

    // ".<target name>.vantiro-<process id>-<counter>.tmp", the target's name shortened (never
    // inside a character) so that the whole stays within kLongestName bytes.
    static std::string NameFor(const std::string& targetName, long processId, unsigned counter);
    // The id of the process that wrote the temporary, when the name is one of ours.
    static std::optional<long> WriterOf(const std::string& fileName);
    // Removes the folder's temporaries whose writer has ended; best effort.
    static void RemoveStale(const std::filesystem::path& folder);
};
