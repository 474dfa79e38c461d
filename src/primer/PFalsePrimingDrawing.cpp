#include "primer/PFalsePrimingDrawing.h"

#include "common/PSeqNumbering.h"
#include "primer/PPrimerStrings.h"
#include "primer/PStructure.h"
#include "primer/PStructureMarks.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <iterator>
#include <string_view>

namespace {

// " (%i)"
std::string BaseLabel(long number)
{
    char digits[16];
    const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), number);
    std::string label = " (";
    label.append(digits, written.ptr).append(")");
    return label;
}

std::string Joined(std::initializer_list<std::string_view> pieces)
{
    std::size_t size = 0;
    for (std::string_view piece : pieces)
        size += piece.size();
    std::string joined;
    joined.reserve(size);
    for (std::string_view piece : pieces)
        joined.append(piece);
    return joined;
}

}  // namespace

PFalsePrimingDrawing::PFalsePrimingDrawing(std::string primerLetters,
                                           std::shared_ptr<const PPrimerTemplate::Strands> templateStrands,
                                           int firstBase, std::vector<PFalsePrimingHit> siteHits,
                                           std::vector<float> siteEnergies)
    : primer(std::move(primerLetters)),
      strands(std::move(templateStrands)),
      firstBaseNumber(firstBase),
      hits(std::move(siteHits)),
      freeEnergies(std::move(siteEnergies))
{
}

std::vector<std::unique_ptr<PStructure>> PFalsePrimingDrawing::Records(
    const std::shared_ptr<const PFalsePrimingDrawing>& drawing)
{
    std::vector<std::unique_ptr<PStructure>> records;
    records.reserve(drawing->hits.size());
    for (std::size_t number = 0; number < drawing->hits.size(); ++number) {
        const PFalsePrimingHit& hit = drawing->hits[number];
        records.push_back(std::make_unique<PStructure>(drawing->freeEnergies[number], 0, hit.run, drawing,
                                                       int(number), hit.threePrime ? 1 : 0, 1, 1, 0));
    }
    return records;
}

std::optional<float> PFalsePrimingDrawing::MostStableEnergy() const
{
    if (freeEnergies.empty())
        return std::nullopt;
    return *std::min_element(freeEnergies.begin(), freeEnergies.end());
}

// The primer letters of line 1 and the template letters of line 2 stand
// in the columns of their marks in line 3.
PStructureLines PFalsePrimingDrawing::Draw(int number) const
{
    const PFalsePrimingHit& hit = hits[std::size_t(number)];
    const PPrimerStrings strings(primer);
    const int n = strings.Length();
    const std::size_t start = std::size_t(hit.start);
    const std::size_t length = std::size_t(n);
    const std::string startLabel = BaseLabel(PSeqNumbering::NumberOf(firstBaseNumber, hit.start)) + " ";
    const std::string endLabel = BaseLabel(PSeqNumbering::NumberOf(firstBaseNumber, hit.start + n - 1));
    const std::string pad(startLabel.size(), ' ');
    const std::string_view text = strands->text;
    const bool reverse = hit.reverseComplement;

    std::string line1 = Joined({pad, reverse ? " 3' " : " 5' ", reverse ? strings.Reversed() : strings.Sequence(),
                                reverse ? " 5'" : " 3'"});
    const std::string_view facing = reverse ? text.substr(start, length)
                                            : std::string_view(strands->complementaryStrand).substr(start, length);
    std::string line2 =
        Joined({reverse ? "5' " : "3' ", startLabel, " ", facing, endLabel, reverse ? " 3'" : " 5'"});

    const std::size_t firstMark = pad.size() + 4;
    std::string line3(firstMark + length, ' ');
    const char* orientation = (reverse ? strings.ReverseComplement() : strings.Paired()).data();
    const char* facingText = text.data() + start;
    char* marks = line3.data() + firstMark;
    for (std::size_t t = 0; t < length; ++t)
        marks[t] = orientation[t] == facingText[t] ? PStructureMarks::complement : ' ';
    PStructureMarks::MarkRun(line3, int(firstMark) + hit.end - hit.run, hit.run);
    return {RWCString(std::move(line1)), RWCString(std::move(line2)), RWCString(std::move(line3)), RWCString(" ")};
}
