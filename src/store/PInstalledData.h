#pragma once
// Where an installed program finds what it ships read-only: the default tables (data/), the
// help pages (help/), the spoken letters (Waves/) and the aligner adapter. Found from the
// program file's own place, so that any installation prefix works; a program that runs from
// its build tree has none.
#include <filesystem>
#include <optional>

class PInstalledData {
public:
    PInstalledData(std::filesystem::path folder, std::filesystem::path adapter)
        : folder(std::move(folder)), adapter(std::move(adapter))
    {
    }

    // The shipped folders of the installation that holds the program file, if it is one.
    static std::optional<PInstalledData> BesideProgram(const std::filesystem::path& program);

    const std::filesystem::path& GetFolder() const { return folder; }
    std::filesystem::path GetTables() const { return folder / "data"; }
    const std::filesystem::path& GetAdapter() const { return adapter; }

private:
    std::filesystem::path folder;
    std::filesystem::path adapter;
};
