#include "aligner/ProtocolWriter.h"

#include <cerrno>
#include <unistd.h>

bool ProtocolWriter::Write(const std::string& message)
{
    if (readerGone)
        return false;
    const std::string line = message + "\n";
    ssize_t written = 0;
    do {
        written = write(STDOUT_FILENO, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    readerGone = written != static_cast<ssize_t>(line.size());
    return !readerGone;
}
