#include "aligner/ProtocolWriter.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

std::string ProtocolWriter::LineOf(const std::string& message)
{
    std::string line = message;
    std::replace_if(
        line.begin(), line.end(),
        [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte == 0x7F;
        },
        '?');
    return line + "\n";
}

bool ProtocolWriter::Write(const std::string& message)
{
    if (readerGone)
        return false;
    const std::string line = LineOf(message);
    ssize_t written = 0;
    do {
        written = write(STDOUT_FILENO, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    readerGone = written != static_cast<ssize_t>(line.size());
    return !readerGone;
}
