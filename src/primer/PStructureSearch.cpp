#include "primer/PStructureSearch.h"

#include "primer/CalcDuplexStability.h"
#include "primer/HairpinLoopTable.h"
#include "primer/PFalsePrimingHit.h"
#include "primer/PPrimerStrings.h"
#include "primer/PPrimerTemplate.h"
#include "primer/PStructure.h"
#include "primer/UserBaseNumber.h"

#include <charconv>
#include <initializer_list>
#include <iterator>
#include <string_view>

namespace {

constexpr char pairMark = '|';
constexpr char complementMark = '@';

// " (%i)"
std::string BaseLabel(int number)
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

void MarkRun(std::string& line, int firstColumn, int count)
{
    line.replace(std::size_t(firstColumn), std::size_t(count), std::size_t(count), pairMark);
}

std::unique_ptr<PStructure> MakeRecord(float freeEnergy, int loopSize, int pairedLength, std::string line1,
                                       std::string line2, std::string line3, std::string line4, bool threePrime)
{
    return std::make_unique<PStructure>(freeEnergy, loopSize, pairedLength, RWCString(std::move(line1)),
                                        RWCString(std::move(line2)), RWCString(std::move(line3)),
                                        RWCString(std::move(line4)), threePrime ? 1 : 0, 1, 1, 0);
}

}  // namespace

PStructureSearch::PStructureSearch(const PPrimerStrings& primerStrings, float kelvin)
    : strings(primerStrings),
      paired(primerStrings.Paired().data()),
      complement(primerStrings.Complement().data()),
      freeEnergyKelvin(kelvin),
      n(primerStrings.Length())
{
}

float PStructureSearch::StretchEnergy(int first, int count, bool threePrime) const
{
    const float energy = -CalcDuplexStability(strings.Sequence().substr(std::size_t(first), std::size_t(count)),
                                              freeEnergyKelvin);
    return threePrime ? energy - threePrimePenalty : energy;
}

std::unique_ptr<PStructure> PStructureSearch::MakeHairpin(int centre, int shape, int p, int q, int run) const
{
    const std::string_view s = strings.Sequence();
    const bool threePrime = q >= n - 3;
    const int loopSize = HairpinLoopTable::LimitLoopSize(shape + 2 * (centre - p - run));
    float energy = HairpinLoopTable::Energy(loopSize) -
                   CalcDuplexStability(s.substr(std::size_t(p + 1), std::size_t(run)), freeEnergyKelvin);
    if (threePrime)
        energy -= threePrimePenalty;
    std::string line1 = " ";
    line1.append(strings.Reversed().substr(std::size_t(n - 1 - centre))).append(" 5'");
    std::string line2 = " ";
    line2.append(s.substr(std::size_t(centre + shape + 1))).append(" 3'");
    const std::string line4 = shape == 0 ? std::string(1, pairMark) : std::string(1, s[std::size_t(centre + 1)]);
    return MakeRecord(energy, loopSize, run, std::move(line1), std::move(line2),
                      HairpinMarks(centre, shape, p, run), line4, threePrime);
}

// Column c >= 1 shows place centre + 1 - c facing its partner.
std::string PStructureSearch::HairpinMarks(int centre, int shape, int p, int run) const
{
    std::string marks(std::size_t(3 - shape), ' ');
    for (int a = centre - 2 + shape; a >= 0; --a) {
        const int b = 2 * centre + shape + 1 - a;
        if (b > n)
            break;
        marks += b < n && Pairs(a, b) ? complementMark : ' ';
    }
    MarkRun(marks, 1 + centre - p - run, run);
    return marks;
}

std::unique_ptr<PStructure> PStructureSearch::FindThreePrimeDimer(int offset) const
{
    int run = 0;
    for (int a = offset; a <= n; ++a) {
        const int c = n - 1 + offset - a;
        const bool pairs = a < n && Pairs(a, c);
        const int ended = run;
        run = pairs ? run + 1 : 0;
        if (pairs || ended < 3)
            continue;
        const bool threePrime = a >= n - 3 || c >= n - 6;
        if (ended >= 4 || threePrime)
            return MakeThreePrimeDimer(offset, a, ended, threePrime);
    }
    return nullptr;
}

// Place a of the first copy faces place n - 1 + offset - a of the second.
std::unique_ptr<PStructure> PStructureSearch::MakeThreePrimeDimer(int offset, int end, int run, bool threePrime) const
{
    std::string line1 = "5' ";
    line1.append(strings.Sequence()).append(" 3'");
    std::string line2(std::size_t(offset), ' ');
    line2.append("3' ").append(strings.Reversed()).append(" 5'");
    std::string line3(std::size_t(offset + 3), ' ');
    for (int x = offset; x < n; ++x)
        line3 += Pairs(x, n - 1 + offset - x) ? complementMark : ' ';
    MarkRun(line3, 3 + end - run, run);
    return MakeRecord(StretchEnergy(end - run, run, threePrime), 0, run, std::move(line1), std::move(line2),
                      std::move(line3), " ", threePrime);
}

std::unique_ptr<PStructure> PStructureSearch::FindFivePrimeDimer(int offset) const
{
    int run = 0;
    for (int x = 0; x <= offset + 1; ++x) {
        const int c = offset - x;
        const bool pairs = x <= offset && Pairs(x, c);
        const int ended = run;
        run = pairs ? run + 1 : 0;
        if (pairs || ended < 3)
            continue;
        const bool threePrime = (x >= n - 3 && x <= n - 2) || c >= n - 6;
        if (ended >= 4 || threePrime)
            return MakeFivePrimeDimer(offset, x, ended, threePrime);
    }
    return nullptr;
}

// Place y of the first copy faces place offset - y of the second.
std::unique_ptr<PStructure> PStructureSearch::MakeFivePrimeDimer(int offset, int end, int run, bool threePrime) const
{
    std::string line1(std::size_t(n - offset - 1), ' ');
    line1.append("5' ").append(strings.Sequence()).append(" 3'");
    std::string line2 = "3' ";
    line2.append(strings.Reversed()).append(" 5'");
    std::string line3(std::size_t(n - offset + 2), ' ');
    for (int y = 0; y <= offset; ++y)
        line3 += Pairs(y, offset - y) ? complementMark : ' ';
    MarkRun(line3, n - offset + 2 + end - run, run);
    return MakeRecord(StretchEnergy(end - run, run, threePrime), 0, run, std::move(line1), std::move(line2),
                      std::move(line3), " ", threePrime);
}

// The primer letters of line 1 and the template letters of line 2 stand
// in the columns of their marks in line 3.
std::unique_ptr<PStructure> PStructureSearch::MakeFalsePrimingSite(const PFalsePrimingHit& hit,
                                                                   const PPrimerTemplate& primerTemplate,
                                                                   int firstBaseNumber) const
{
    const std::size_t start = std::size_t(hit.start);
    const std::size_t length = std::size_t(n);
    const std::string startLabel = BaseLabel(UserBaseNumber(hit.start, firstBaseNumber)) + " ";
    const std::string endLabel = BaseLabel(UserBaseNumber(hit.start + n - 1, firstBaseNumber));
    const std::string pad(startLabel.size(), ' ');
    const std::string_view text = primerTemplate.Text();
    const bool reverse = hit.reverseComplement;

    std::string line1 = Joined({pad, reverse ? " 3' " : " 5' ", reverse ? strings.Reversed() : strings.Sequence(),
                                reverse ? " 5'" : " 3'"});
    const std::string_view facing =
        reverse ? text.substr(start, length) : primerTemplate.ComplementaryStrand().substr(start, length);
    std::string line2 =
        Joined({reverse ? "5' " : "3' ", startLabel, " ", facing, endLabel, reverse ? " 3'" : " 5'"});

    const std::size_t firstMark = pad.size() + 4;
    std::string line3(firstMark + length, ' ');
    const char* orientation = (reverse ? strings.ReverseComplement() : strings.Paired()).data();
    const char* facingText = text.data() + start;
    char* marks = line3.data() + firstMark;
    for (std::size_t t = 0; t < length; ++t)
        marks[t] = orientation[t] == facingText[t] ? complementMark : ' ';
    MarkRun(line3, int(firstMark) + hit.end - hit.run, hit.run);

    const int firstLetter = reverse ? n - hit.end : hit.end - hit.run;
    return MakeRecord(StretchEnergy(firstLetter, hit.run, hit.threePrime), 0, hit.run, std::move(line1),
                      std::move(line2), std::move(line3), " ", hit.threePrime);
}
