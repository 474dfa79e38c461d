#include "store/PLineTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>

PLineTable::PLineTable(std::vector<std::string> tableLines) : lines(std::move(tableLines))
{
    if (lines.empty())
        lines.emplace_back();
}

PLineTable PLineTable::Read(std::istream& in)
{
    PLineTable table;
    std::array<char, kReadSize> buffer{};
    while (in && !table.cut) {
        in.read(buffer.data(), buffer.size());
        table.Append(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
    }
    table.readError = in.bad();
    return table;
}

PLineTable PLineTable::FromBytes(std::string_view bytes)
{
    PLineTable table;
    table.Append(bytes);
    return table;
}

std::optional<std::size_t> PLineTable::SizeOf(std::istream& in)
{
    const std::istream::pos_type here = in.tellg();
    if (here == std::istream::pos_type(-1) || !in.seekg(0, std::ios::end)) {
        in.clear();
        return std::nullopt;
    }
    const std::istream::pos_type end = in.tellg();
    in.seekg(here);
    if (end == std::istream::pos_type(-1) || end < here)
        return std::nullopt;
    return static_cast<std::size_t>(end - here);
}

void PLineTable::Append(std::string_view bytes)
{
    if (splitter.GetBytesRead() + bytes.size() > kMaxBytes) {
        bytes = bytes.substr(0, kMaxBytes - splitter.GetBytesRead());
        cut = true;
    }
    const bool whole = splitter.Feed(bytes, [this](std::string& line) {
        AddLine(std::move(line));
        return lines.size() <= kMaxLines;
    });
    cut = cut || !whole;
    lines.back() = splitter.OpenLine();
    NoteBytes(splitter);
}

void PLineTable::NoteBytes(const PLineSplitter& bytes)
{
    binary = bytes.LooksBinary();
    latin1 = bytes.GetLatin1Bytes() > 0;
    bytesRead = bytes.GetBytesRead();
    firstBytes = bytes.FirstBytes();
}

bool PLineTable::LooksCompressed() const
{
    static constexpr std::string_view kSignatures[] = {
        {"\x1f\x8b", 2},             // gzip
        {"BZh", 3},                  // bzip2
        {"\xfd" "7zXZ\0", 6},        // xz
        {"\x28\xb5\x2f\xfd", 4},     // zstd
        {"PK\x03\x04", 4},           // zip
    };
    const std::string_view start(firstBytes);
    return std::any_of(std::begin(kSignatures), std::end(kSignatures),
                       [start](std::string_view signature) { return start.starts_with(signature); });
}

void PLineTable::Truncate(std::size_t count)
{
    if (count < lines.size()) {
        lines.resize(count);
        droppedLines = 0;
    } else {
        droppedLines = std::min(droppedLines, count - lines.size());
    }
}

static bool ContainsIgnoringCase(std::string_view text, std::string_view word)
{
    auto found = std::search(text.begin(), text.end(), word.begin(), word.end(),
                             [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) ==
                                                         std::toupper(static_cast<unsigned char>(b)); });
    return found != text.end();
}

std::size_t PLineTable::IndexAfterLastLineWith(std::string_view word) const
{
    std::size_t after = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (ContainsIgnoringCase(lines[i], word))
            after = i + 1;
    return after;
}
