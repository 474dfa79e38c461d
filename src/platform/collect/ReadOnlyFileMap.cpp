#include "platform/collect/ReadOnlyFileMap.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

ReadOnlyFileMap::ReadOnlyFileMap(const std::string& path)
{
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return;
    Map(file);
    // The mapping keeps the file's pages without the descriptor.
    ::close(file);
}

ReadOnlyFileMap::ReadOnlyFileMap(int descriptor)
{
    Map(descriptor);
}

void ReadOnlyFileMap::Map(int descriptor)
{
    struct stat info {};
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        const auto size = static_cast<std::size_t>(info.st_size);
        void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (mapped != MAP_FAILED) {
            itsBytes = static_cast<const char*>(mapped);
            itsSize = size;
            itsIdentity = FileIdentity::FromStatus(info);
        }
    }
}

void ReadOnlyFileMap::LetGo(std::size_t offset, std::size_t length) const
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    if (offset > itsSize || length > itsSize - offset)
        return;
    const std::size_t first = (offset + page - 1) / page * page, end = (offset + length) / page * page;
    if (first < end)
        ::madvise(const_cast<char*>(itsBytes) + first, end - first, MADV_DONTNEED);
}

ReadOnlyFileMap::~ReadOnlyFileMap()
{
    if (itsBytes != nullptr)
        ::munmap(const_cast<char*>(itsBytes), itsSize);
}
