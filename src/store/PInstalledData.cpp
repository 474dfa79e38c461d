#include "store/PInstalledData.h"

#if !defined(VANTIRO_BINDIR_TO_DATA) || !defined(VANTIRO_BINDIR_TO_ADAPTER)
#error "the installed layout must be given relative to the program's folder"
#endif

std::optional<PInstalledData> PInstalledData::BesideProgram(const std::filesystem::path& program)
{
    const std::filesystem::path bin = program.parent_path();
    PInstalledData installed((bin / VANTIRO_BINDIR_TO_DATA).lexically_normal(),
                             (bin / VANTIRO_BINDIR_TO_ADAPTER).lexically_normal());
    std::error_code error;
    if (!std::filesystem::is_directory(installed.GetTables(), error))
        return std::nullopt;
    return installed;
}
