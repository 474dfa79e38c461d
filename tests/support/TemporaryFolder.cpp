/*
 * Makes a uniquely named folder for a test and removes it at the end, and reads and writes whole
 * files as unchanged bytes. Clean-up errors are ignored, so that the destructor does not throw.
 */
#include "support/TemporaryFolder.h"

#include <fstream>
#include <iterator>
#include <stdlib.h>

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vantiro-test-XXXXXX").string();
    // mkdtemp replaces the six X in place, hence the writable string.
    folder_ = mkdtemp(pattern.data());
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    // A test may have taken the owner's rights away to provoke a failure.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(folder_, ignored);
}

std::string TemporaryFolder::ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TemporaryFolder::WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}
