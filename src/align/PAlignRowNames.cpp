#include "align/PAlignRowNames.h"

#include "align/MSAlignmentSet.h"
#include "align/PMSCollectableSeq.h"
#include "platform/collect/RWOrdered.h"

#include <cctype>
#include <utility>

namespace {

constexpr char kPrefix = 'S';

bool IsWordLetter(char letter)
{
    return std::isalnum(static_cast<unsigned char>(letter)) != 0 || letter == '_';
}

} // namespace

PAlignRowNames::PAlignRowNames(std::vector<std::string> names) : fullNames(std::move(names)) {}

std::string PAlignRowNames::ShortName(std::size_t index)
{
    return kPrefix + std::to_string(index + 1);
}

std::size_t PAlignRowNames::IndexOf(const std::string& alignerName) const
{
    if (alignerName.size() < 2 || alignerName.front() != kPrefix || alignerName[1] == '0' ||
        alignerName.find_first_not_of("0123456789", 1) != std::string::npos || alignerName.size() > 10)
        return Count();
    const std::size_t number = std::stoul(alignerName.substr(1));
    return number >= 1 && number <= Count() ? number - 1 : Count();
}

std::string PAlignRowNames::FullName(const std::string& alignerName) const
{
    const std::size_t index = IndexOf(alignerName);
    return index < Count() ? fullNames[index] : alignerName;
}

bool PAlignRowNames::NameRows(MSAlignmentSet& set, std::string& error) const
{
    if (set.GetRows() == nullptr)
        return true;
    for (RWCollectable* item : *set.GetRows()) {
        auto& row = static_cast<PMSCollectableSeq&>(*item);
        const std::size_t index = IndexOf(row.GetName().str());
        if (index == Count()) {
            error = "the aligner's output holds a row " + row.GetName().str() + " that was not aligned";
            return false;
        }
        row.SetName(RWCString(fullNames[index]));
    }
    return true;
}

std::string PAlignRowNames::NamedText(const std::string& text) const
{
    std::string named;
    std::size_t start = 0;
    while (start < text.size()) {
        if (!IsWordLetter(text[start])) {
            named += text[start++];
            continue;
        }
        std::size_t end = start;
        while (end < text.size() && IsWordLetter(text[end]))
            ++end;
        named += FullName(text.substr(start, end - start));
        start = end;
    }
    return named;
}
