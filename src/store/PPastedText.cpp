#include "store/PPastedText.h"

PPastedText::PPastedText(const std::string& clipboard)
{
    std::size_t start = 0;
    while (start < clipboard.size()) {
        const std::size_t newline = clipboard.find('\n', start);
        const std::size_t next = newline == std::string::npos ? clipboard.size() : newline + 1;
        std::string line = clipboard.substr(start, next - start);
        if (IsHeaderLine(line)) {
            const std::size_t end = line.find_last_not_of("\r\n");
            leftOut += end == std::string::npos ? 0 : end + 1;
        } else {
            sequenceLines += line;
        }
        start = next;
    }
}

bool PPastedText::IsHeaderLine(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && line[first] == '>';
}
