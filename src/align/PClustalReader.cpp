#include "align/PClustalReader.h"

#include "align/MSAlignmentSet.h"
#include "align/PAlignmentRowList.h"
#include "align/PClustalHeader.h"
#include "align/PMSCollectableSeq.h"
#include "platform/collect/RWOrdered.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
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
std::string FaultOf(const std::string& line)
{
    std::istringstream words(line);
    std::string name;
    std::string piece;
    words >> name >> piece;
    if (name.size() > PMSCollectableSeq::maxNameLength)
        return "a row name is too long";
    const auto bad = std::find_if_not(piece.begin(), piece.end(), IsResidueOrGap);
    if (bad != piece.end())
        return std::string("'") + *bad + "' is neither a residue nor a gap";
    return std::string();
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

bool TooLarge(const MSAlignmentSet& set)
{
    return set.GetRowCount() > PAlignmentRowList::maxRows || set.GetRowLength(1) > PMSCollectableSeq::maxSequenceLength;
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
    auto set = std::make_unique<MSAlignmentSet>();
    std::string line;
    for (std::size_t lineNumber = 1; std::getline(in, line); ++lineNumber) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (std::any_of(line.begin(), line.end(), IsBinary)) {
            error = RWCString(Where(name, lineNumber) + "the file holds binary data");
            return nullptr;
        }
        if (!IsRowLine(line))
            continue;
        if (const std::string fault = FaultOf(line); !fault.empty()) {
            error = RWCString(Where(name, lineNumber) + fault);
            return nullptr;
        }
        set->AddLine(RWCString(line));
    }
    if (in.bad()) {
        error = name + " could not be read to its end";
        return nullptr;
    }
    if (set->GetRowCount() == 0) {
        error = name + " holds no alignment rows";
        return nullptr;
    }
    if (TooLarge(*set)) {
        error = name + " holds more rows or longer rows than an alignment may";
        return nullptr;
    }
    set->TrimRowEnds();
    set->UpdateLongestLength();
    set->UpdateShortestLength();
    return set;
}

std::unique_ptr<MSAlignmentSet> PClustalReader::ReadPath(const RWCString& path, RWCString& error)
{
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
