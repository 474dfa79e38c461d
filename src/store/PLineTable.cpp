#include "store/PLineTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>

namespace {

constexpr std::size_t kSignatureLength = 6;

} // namespace

PLineTable::PLineTable(std::vector<std::string> tableLines) : lines(std::move(tableLines))
{
    if (lines.empty())
        lines.emplace_back();
}

PLineTable PLineTable::Read(std::istream& in)
{
    PLineTable table;
    std::array<char, 65536> buffer{};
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

void PLineTable::Append(std::string_view bytes)
{
    if (bytesRead + bytes.size() > kMaxBytes) {
        bytes = bytes.substr(0, kMaxBytes - bytesRead);
        cut = true;
    }
    if (firstBytes.size() < kSignatureLength)
        firstBytes.append(bytes.substr(0, kSignatureLength - firstBytes.size()));
    bytesRead += bytes.size();
    for (char c : bytes) {
        if (lines.size() > kMaxLines) {
            cut = true;
            return;
        }
        if (c == '\n') {
            lines.emplace_back();
            continue;
        }
        if (c < 0x20 || c > 0x7E) {
            CountNonText(c);
            continue;
        }
        lines.back().push_back(c);
        if (lines.back().size() == kLineWidth)
            lines.emplace_back();
    }
}

void PLineTable::CountNonText(char c)
{
    if (c == '\0')
        ++zeroBytes;
    if (c != '\t' && c != '\r')
        ++nonTextBytes;
}

bool PLineTable::LooksBinary() const
{
    return zeroBytes > 0 || nonTextBytes * 10 > bytesRead;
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
    if (count < lines.size())
        lines.resize(count);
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
