/*
 * Carries bytes to a named file in steps that can each fail. The constructor claims a temporary
 * name, Write fills that file, and Commit syncs, closes and renames it. Callers check IsOpen
 * before writing and call Commit once, last; a failing step leaves its text in itsError through
 * Fail.
 */
#include "platform/collect/PrivateFileWriter.h"

#include "platform/collect/SafeFileTemporaries.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

PrivateFileWriter::PrivateFileWriter(int folderDescriptor, std::string name)
    : itsFolder(folderDescriptor), itsName(std::move(name))
{
    static std::atomic<unsigned> counter = 0;
    for (int attempt = 0; attempt < 100 && itsDescriptor < 0; ++attempt) {
        // The counter is shared by the writers of the process, so two writers for one name get
        // different numbers. Only a name already taken (EEXIST) is worth another try.
        itsTemporary = SafeFileTemporaries::NameFor(itsName, ::getpid(), ++counter);
        itsDescriptor = ::openat(itsFolder, itsTemporary.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (itsDescriptor < 0 && errno != EEXIST)
            break;
    }
    if (itsDescriptor < 0) {
        Fail("create temporary file");
        // An empty name tells the destructor that there is nothing of this writer's to unlink.
        itsTemporary.clear();
    }
}

PrivateFileWriter::~PrivateFileWriter()
{
    if (itsDescriptor >= 0)
        ::close(itsDescriptor);
    if (!itsCommitted && !itsTemporary.empty())
        ::unlinkat(itsFolder, itsTemporary.c_str(), 0);
}

bool PrivateFileWriter::Fail(const std::string& step)
{
    // Reads errno, so it must run before another call can change it.
    itsError = step + ": " + std::strerror(errno);
    return false;
}

bool PrivateFileWriter::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(itsDescriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return Fail("write");
        }
        // The system may take only a part: when 4 of 10 bytes are taken, the last 6 go round
        // again.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool PrivateFileWriter::Commit(bool replace)
{
    if (::fsync(itsDescriptor) != 0)
        return Fail("sync");
    const int descriptor = itsDescriptor;
    // Cleared before the result of close is tested, so that the destructor does not close the same
    // number again.
    itsDescriptor = -1;
    if (::close(descriptor) != 0)
        return Fail("close");
    const unsigned flags = replace ? 0 : RENAME_NOREPLACE;
    if (::renameat2(itsFolder, itsTemporary.c_str(), itsFolder, itsName.c_str(), flags) != 0)
        return Fail("rename");
    itsCommitted = true;
    ::fsync(itsFolder);
    return true;
}
