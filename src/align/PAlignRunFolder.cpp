#include "align/PAlignRunFolder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <system_error>

PAlignRunFolder::PAlignRunFolder()
{
    std::error_code code;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(code);
    if (code) {
        error_ = RWCString("No temporary folder for the aligner: " + code.message());
        return;
    }
    std::string pattern = (temporary / "vantiro-align-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error_ = RWCString("Unable to create a folder for the aligner in " + temporary.string() + ": " +
                           std::strerror(errno));
        return;
    }
    folder_ = RWCString(pattern);
}

PAlignRunFolder::~PAlignRunFolder()
{
    if (IsValid()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_.str(), ignored);
    }
}

RWCString PAlignRunFolder::GetInputPath() const
{
    return folder_ + "/Testalb2.seq";
}

RWCString PAlignRunFolder::GetOutputPath() const
{
    return folder_ + "/Testalb2.aln";
}
