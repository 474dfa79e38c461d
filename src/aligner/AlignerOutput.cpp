#include "aligner/AlignerOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <utility>

AlignerOutput::AlignerOutput(std::string output) : target(std::move(output)) {}

AlignerOutput::~AlignerOutput()
{
    if (!kept)
        ::unlink(working.c_str());
}

bool AlignerOutput::Create(std::string& error)
{
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        working = (folder / (".clustalw-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".aln")).string();
        // As clustalw itself would make the file: the umask decides who may read it.
        const int descriptor = ::open(working.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            ::close(descriptor);
            kept = false;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    error = "cannot write " + target + ": " + std::strerror(errno);
    return false;
}

bool AlignerOutput::HasAlignment() const
{
    std::error_code failure;
    return std::filesystem::file_size(working, failure) > 0 && !failure;
}

bool AlignerOutput::Keep(std::string& error)
{
    if (std::rename(working.c_str(), target.c_str()) != 0) {
        error = "cannot write " + target + ": " + std::strerror(errno);
        return false;
    }
    kept = true;
    return true;
}
