#include "primer/AlignedStructureDrawing.h"

#include "primer/PStructureMarks.h"

#include <algorithm>
#include <string>

namespace {

// Two facing rows of bases and the marks between them, grown column by column.
struct FacingRows {
    std::string upper;
    std::string lower;
    std::string marks;

    // Two unpaired stretches facing each other; the shorter is padded with pad.
    void AddUnpaired(std::string_view upperBases, std::string_view lowerBases, char pad)
    {
        const std::size_t width = std::max(upperBases.size(), lowerBases.size());
        const auto padded = [&](std::string& row, std::string_view bases) {
            if (pad == ' ')
                row.append(width - bases.size(), pad).append(bases);
            else
                row.append(bases).append(width - bases.size(), pad);
        };
        padded(upper, upperBases);
        padded(lower, lowerBases);
        marks.append(width, ' ');
    }
    void AddPair(char upperBase, char lowerBase)
    {
        upper += upperBase;
        lower += lowerBase;
        marks += PStructureMarks::pair;
    }
};

// Letters [from, to) of text read backwards, from to - 1 down to from.
std::string Backwards(std::string_view text, int from, int to)
{
    std::string letters;
    for (int place = to - 1; place >= from; --place)
        letters += text[std::size_t(place)];
    return letters;
}

std::string_view Forwards(std::string_view text, int from, int to)
{
    return text.substr(std::size_t(from), std::size_t(std::max(to - from, 0)));
}

FacingRows DimerRows(const ThermodynamicAlignment::Result& pairing, std::string_view first, std::string_view second)
{
    FacingRows rows;
    const int firstLength = int(first.size());
    const int secondLength = int(second.size());
    int lastI = -1;
    int lastJ = secondLength;
    for (int i = 0; i < firstLength; ++i) {
        const int j = pairing.firstPartner[std::size_t(i)];
        if (j < 0)
            continue;
        rows.AddUnpaired(Forwards(first, lastI + 1, i), Backwards(second, j + 1, lastJ), lastI < 0 ? ' ' : '-');
        rows.AddPair(first[std::size_t(i)], second[std::size_t(j)]);
        lastI = i;
        lastJ = j;
    }
    rows.upper.append(Forwards(first, lastI + 1, firstLength));
    rows.lower.append(Backwards(second, 0, lastJ));
    return rows;
}

// " (number) "
std::string NumberLabel(long number)
{
    return " (" + std::to_string(number) + ") ";
}

}  // namespace

PStructureLines AlignedStructureDrawing::Dimer(const ThermodynamicAlignment::Result& pairing, std::string_view first,
                                               std::string_view second)
{
    const FacingRows rows = DimerRows(pairing, first, second);
    return {RWCString("5' " + rows.upper + " 3'"), RWCString("3' " + rows.lower + " 5'"),
            RWCString("   " + rows.marks), RWCString(" ")};
}

// A site the reverse complement of the primer found is shown mirrored, the template 5' to 3'.
PStructureLines AlignedStructureDrawing::Site(const ThermodynamicAlignment::Result& pairing, std::string_view primer,
                                              std::string_view facing, bool reverse, long firstNumber,
                                              long lastNumber)
{
    FacingRows rows = DimerRows(pairing, primer, facing);
    const std::string startLabel = NumberLabel(firstNumber);
    const std::string endLabel = NumberLabel(lastNumber);
    if (reverse) {
        const std::size_t width = std::max(rows.upper.size(), rows.lower.size());
        for (std::string* row : {&rows.upper, &rows.lower, &rows.marks}) {
            row->resize(width, ' ');
            std::reverse(row->begin(), row->end());
        }
    }
    const std::string pad(startLabel.size() - 1, ' ');
    return {RWCString(pad + (reverse ? "3' " : "5' ") + rows.upper + (reverse ? " 5'" : " 3'")),
            RWCString((reverse ? "5'" : "3'") + startLabel + rows.lower + endLabel + (reverse ? "3'" : "5'")),
            RWCString(pad + "   " + rows.marks), RWCString(" ")};
}

PStructureLines AlignedStructureDrawing::Hairpin(const ThermodynamicAlignment::Result& pairing,
                                                 std::string_view oligo)
{
    const int length = int(oligo.size());
    int inner = -1;
    for (int i = 0; i < length; ++i)
        if (pairing.firstPartner[std::size_t(i)] > i)
            inner = i;
    if (inner < 0)
        return {RWCString(" "), RWCString(" "), RWCString(" "), RWCString(" ")};
    const int innerPartner = pairing.firstPartner[std::size_t(inner)];
    const int loop = innerPartner - inner - 1;
    const int half = loop / 2;
    FacingRows rows;
    rows.AddUnpaired(Backwards(oligo, inner + 1, inner + 1 + half), Forwards(oligo, innerPartner - half, innerPartner),
                     '-');
    int lastI = inner + 1;
    int lastJ = innerPartner - 1;
    for (int i = inner; i >= 0; --i) {
        const int j = pairing.firstPartner[std::size_t(i)];
        if (j <= i)
            continue;
        rows.AddUnpaired(Backwards(oligo, i + 1, lastI), Forwards(oligo, lastJ + 1, j), '-');
        rows.AddPair(oligo[std::size_t(i)], oligo[std::size_t(j)]);
        lastI = i;
        lastJ = j;
    }
    rows.upper.append(Backwards(oligo, 0, lastI));
    rows.lower.append(Forwards(oligo, lastJ + 1, length));
    const std::string bend = loop % 2 == 0 ? std::string(1, PStructureMarks::pair)
                                           : std::string(1, oligo[std::size_t(inner + 1 + half)]);
    return {RWCString(" " + rows.upper + " 5'"), RWCString(" " + rows.lower + " 3'"), RWCString(" " + rows.marks),
            RWCString(bend)};
}
