#include "align/PClustalReader.h"

#include "align/MSAlignmentSet.h"
#include "align/PClustalHeader.h"
#include "align/PClustalRows.h"
#include "align/PMSCollectableSeq.h"
#include "platform/collect/RWOrdered.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>
#include <string>

namespace {

// Lines that carry no row: the header, conservation lines and lines without an upper-case
// letter (blank lines, lower-case notes).
bool IsRowLine(const std::string& line)
{
    if (line.find("CLUSTAL") != std::string::npos)
        return false;
    if (line.find_first_of("\n\r\b*") != std::string::npos)
        return false;
    return std::any_of(line.begin(), line.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool IsResidueOrGap(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
}

bool IsControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7F;
}

// Why a row line cannot belong to a sound alignment; empty when it can.
std::string RowFault(const std::string& line, PClustalRows& rows)
{
    std::istringstream words(line);
    std::string name;
    std::string piece;
    words >> name >> piece;
    if (piece.empty())
        return std::string();
    if (name.size() > PMSCollectableSeq::maxNameLength)
        return "a row name is too long";
    const auto bad = std::find_if_not(piece.begin(), piece.end(), IsResidueOrGap);
    if (bad != piece.end())
        return std::string("'") + *bad + "' is neither a residue nor a gap";
    return rows.Add(name, piece);
}

std::string Where(const RWCString& name, std::size_t lineNumber)
{
    return std::string(name.str()) + ", line " + std::to_string(lineNumber) + ": ";
}

// Carriage returns and backspaces only make a line skipped; other control bytes mean binary data.
bool IsBinary(char c)
{
    return IsControl(c) && c != '\r' && c != '\b';
}

// Why a line cannot belong to a sound alignment; empty when it can. Lines that carry no row end
// a block.
std::string FaultOf(const std::string& line, PClustalRows& rows)
{
    if (std::any_of(line.begin(), line.end(), IsBinary))
        return "the file holds binary data";
    if (!IsRowLine(line)) {
        rows.EndBlock();
        return std::string();
    }
    return RowFault(line, rows);
}

enum class LineRead { Line, End, TooLong };

// The next line without its line end, taken byte by byte so that a line past `limit` is
// refused without being held.
LineRead ReadLine(std::istream& in, std::string& line, std::size_t limit)
{
    line.clear();
    std::streambuf* bytes = in.rdbuf();
    using Traits = std::streambuf::traits_type;
    for (Traits::int_type c = bytes->sbumpc(); c != Traits::eof(); c = bytes->sbumpc()) {
        if (c == '\n')
            return LineRead::Line;
        if (line.size() == limit)
            return LineRead::TooLong;
        line.push_back(Traits::to_char_type(c));
    }
    in.setstate(std::ios::eofbit);
    return line.empty() ? LineRead::End : LineRead::Line;
}

RWCString TooLarge(const RWCString& name)
{
    return name + " is larger than an alignment file may be (" + std::to_string(PClustalReader::maxFileSize >> 20) +
           " MB)";
}

} // namespace

std::unique_ptr<MSAlignmentSet> PClustalReader::Read(std::istream& in, const RWCString& name, RWCString& error)
{
    if (PClustalHeader::Check(in) != PClustalHeader::Result::Clustal) {
        error = name + " is not a CLUSTAL alignment file";
        return nullptr;
    }
    in.clear();
    in.seekg(0);
    PClustalRows rows;
    std::string line;
    std::size_t bytesRead = 0;
    for (std::size_t lineNumber = 1;; ++lineNumber) {
        const LineRead read = ReadLine(in, line, maxLineLength);
        if (read == LineRead::End)
            break;
        // A file that grows while it is read stops at the limit all the same.
        bytesRead += line.size() + 1;
        if (bytesRead > maxFileSize + 1) {
            error = TooLarge(name);
            return nullptr;
        }
        if (read == LineRead::TooLong) {
            error = RWCString(Where(name, lineNumber) + "the line is longer than " + std::to_string(maxLineLength) +
                              " bytes");
            return nullptr;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (std::string fault = FaultOf(line, rows); !fault.empty()) {
            error = RWCString(Where(name, lineNumber) + fault);
            return nullptr;
        }
    }
    if (in.bad()) {
        error = name + " could not be read to its end";
        return nullptr;
    }
    if (rows.Empty()) {
        error = name + " holds no alignment rows";
        return nullptr;
    }
    RWOrdered read;
    rows.MoveInto(read);
    auto set = std::make_unique<MSAlignmentSet>(read);
    set->SetNamed(0);
    return set;
}

// The file is read line by line as it is checked, never whole: a line past the longest a row
// may take is refused as it comes.
std::unique_ptr<MSAlignmentSet> PClustalReader::ReadPath(const RWCString& path, RWCString& error)
{
    std::error_code status;
    const std::filesystem::file_status kind = std::filesystem::status(path.str(), status);
    if (status) {
        error = RWCString("Unable to read " + path.str() + ": " + std::strerror(status.value()));
        return nullptr;
    }
    // A pipe or device is refused before it is opened: opening one would wait for a writer.
    if (!std::filesystem::is_regular_file(kind)) {
        error = path + " is not a regular file";
        return nullptr;
    }
    if (std::filesystem::file_size(path.str(), status) > maxFileSize && !status) {
        error = TooLarge(path);
        return nullptr;
    }
    std::ifstream in(path.str(), std::ios::binary);
    if (!in) {
        error = RWCString("Unable to read " + path.str() + ": " + std::strerror(errno));
        return nullptr;
    }
    return Read(in, path, error);
}

std::unique_ptr<MSAlignmentSet> PClustalReader::ReadFile(const RWCString& path, RWCString& error)
{
    std::unique_ptr<MSAlignmentSet> set = ReadPath(path, error);
    if (set) {
        set->SetPath(path);
        set->SetNamed(1);
    }
    return set;
}

std::unique_ptr<MSAlignmentSet> PClustalReader::ReadRunOutput(const RWCString& outputPath,
                                                              const RWCString& dataFolder, RWCString& error)
{
    std::unique_ptr<MSAlignmentSet> set = ReadPath(outputPath, error);
    if (set)
        set->SetPath(dataFolder + unnamedTitle);
    return set;
}
