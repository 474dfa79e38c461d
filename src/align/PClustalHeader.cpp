#include "align/PClustalHeader.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <string>
#include <system_error>

namespace {

// The next piece of a line, at most `limit` characters; false at the end of the input.
bool ReadPiece(std::istream& in, std::string& piece, std::size_t limit)
{
    piece.clear();
    std::istream::int_type c = in.get();
    if (c == std::istream::traits_type::eof())
        return false;
    while (c != std::istream::traits_type::eof() && c != '\n') {
        piece.push_back(static_cast<char>(c));
        if (piece.size() == limit)
            break;
        c = in.get();
    }
    return true;
}

bool IsBlank(const std::string& piece)
{
    return piece.find_first_not_of(" \t\r\f\v") == std::string::npos;
}

} // namespace

PClustalHeader::Result PClustalHeader::Check(const RWCString& path)
{
    std::error_code code;
    if (!std::filesystem::is_regular_file(path.str(), code))
        return Result::Unreadable;
    std::ifstream in(path.str(), std::ios::binary);
    if (!in)
        return Result::Unreadable;
    return Check(in);
}

PClustalHeader::Result PClustalHeader::Check(std::istream& in)
{
    std::string piece;
    while (ReadPiece(in, piece, maxLinePiece)) {
        if (IsBlank(piece))
            continue;
        for (const char* word : {"CLUSTAL", "multiple", "sequence", "alignment"}) {
            if (piece.find(word) == std::string::npos)
                return Result::HeaderIncomplete;
        }
        return Result::Clustal;
    }
    return in.bad() ? Result::Unreadable : Result::Blank;
}
