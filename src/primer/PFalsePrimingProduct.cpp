#include "primer/PFalsePrimingProduct.h"

#include "common/PSeqNumbering.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/PStructure.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Pieces(const std::string& line)
{
    std::istringstream words(line);
    std::vector<std::string> pieces;
    for (std::string piece; words >> piece;)
        pieces.push_back(piece);
    return pieces;
}

// A base number written between brackets, as "(12)".
std::optional<long> Bracketed(const std::string& piece)
{
    long number = 0;
    if (piece.size() < 3)
        return std::nullopt;
    const char* last = piece.data() + piece.size() - 1;
    const std::from_chars_result read = std::from_chars(piece.data() + 1, last, number);
    if (read.ec != std::errc() || read.ptr != last)
        return std::nullopt;
    return number;
}

// The site's template side reads "3'  (start)  bases (end) 5'".
std::optional<std::pair<long, long>> SiteEnds(const PStructure& site)
{
    const std::vector<std::string> pieces = Pieces(site.GetLine2().str());
    if (pieces.size() < 4)
        return std::nullopt;
    const std::optional<long> start = Bracketed(pieces[1]);
    const std::optional<long> end = Bracketed(pieces[pieces.size() - 2]);
    if (!start || !end)
        return std::nullopt;
    return std::make_pair(*start, *end);
}

// A sense primer's site reads 5' to 3' on its upper strand, an anti-sense
// primer's 3' to 5'.
bool FacesTheProduct(const PStructure& site, bool sense)
{
    const std::string& line1 = site.GetLine1().str();
    const std::size_t five = line1.find('5');
    const std::size_t three = line1.find('3');
    if (five == std::string::npos || three == std::string::npos)
        return false;
    return sense ? three > five : five > three;
}

}  // namespace

long PFalsePrimingProduct::Count(long first, long last)
{
    if (first < 0 && last > 0)
        return last - first;
    return last - first + 1;
}

int PFalsePrimingProduct::Size(const PStructure& site, const PCPrimer& primer, const PPair& pair,
                               int firstBaseNumber)
{
    const PCPrimer* sense = pair.GetSense();
    const PCPrimer* antisense = pair.GetAntisense();
    const std::optional<std::pair<long, long>> ends = SiteEnds(site);
    if (!sense || !antisense || !ends)
        return 0;
    const bool isSense = primer.GetStrand() != 0;
    const long antisenseLast =
        long(antisense->GetPosition()) + long(antisense->GetSequence().length()) - 1;
    const long first = isSense ? ends->first : PSeqNumbering::NumberOf(firstBaseNumber, sense->GetPosition());
    const long last = isSense ? PSeqNumbering::NumberOf(firstBaseNumber, antisenseLast) : ends->second;
    const long size = Count(first, last);
    const long shorter = long(std::min(sense->GetSequence().length(), antisense->GetSequence().length()));
    if (size < shorter || !FacesTheProduct(site, isSense))
        return 0;
    return int(size);
}
