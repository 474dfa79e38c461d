#pragma once
// Sequences drawn by the property tests: the library shrinks a failing one to the smallest
// that still fails, so a record, a run of bases or a gap that plays no part goes away. Lengths
// and counts grow with the library's size over a run, from small at its first cases; a test
// that wants the whole range from the start draws through rc::gen::resize.

#include <rapidcheck.h>

#include <ostream>
#include <string>
#include <vector>

namespace GeneratedSequences {

struct Record {
    std::string name;
    std::string bases;
};

// How a failing case shows its records.
inline void showValue(const Record& record, std::ostream& out)
{
    out << '>' << record.name << ' ' << record.bases;
}

// Of the alphabet's letters, between shortest and longest of them.
inline rc::Gen<std::string> Bases(int shortest, int longest, std::string alphabet = "ACGT")
{
    return rc::gen::mapcat(rc::gen::inRange(shortest, longest + 1), [alphabet](int length) {
        return rc::gen::container<std::string>(static_cast<std::size_t>(length), rc::gen::elementOf(alphabet));
    });
}

// Stretches of A, C, G and T with runs of N between them, as an assembly leaves its gaps; at
// least one base.
inline rc::Gen<std::string> BasesWithGaps(int mostStretches, int longestStretch, int longestGap)
{
    const rc::Gen<std::string> stretch = rc::gen::oneOf(
        Bases(1, longestStretch),
        rc::gen::map(rc::gen::inRange(1, longestGap + 1), [](int length) { return std::string(std::size_t(length), 'N'); }));
    return rc::gen::mapcat(rc::gen::inRange(1, mostStretches + 1), [stretch](int count) {
        return rc::gen::map(rc::gen::container<std::vector<std::string>>(static_cast<std::size_t>(count), stretch),
                            [](const std::vector<std::string>& stretches) {
                                std::string bases;
                                for (const std::string& one : stretches)
                                    bases += one;
                                return bases;
                            });
    });
}

// A name as the flat file formats take one: a letter, then letters, digits and underscores.
inline rc::Gen<std::string> Name(int longest)
{
    return rc::gen::mapcat(rc::gen::inRange(0, longest), [](int rest) {
        return rc::gen::map(
            rc::gen::pair(rc::gen::elementOf(std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
                          rc::gen::container<std::string>(
                              static_cast<std::size_t>(rest),
                              rc::gen::elementOf(std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_")))),
            [](const std::pair<char, std::string>& parts) { return parts.first + parts.second; });
    });
}

// Between fewest and most records, named r1, r2 ... in order, their bases from bases.
inline rc::Gen<std::vector<Record>> Records(int fewest, int most, rc::Gen<std::string> bases)
{
    return rc::gen::mapcat(rc::gen::inRange(fewest, most + 1), [bases](int count) {
        return rc::gen::map(rc::gen::container<std::vector<std::string>>(static_cast<std::size_t>(count), bases),
                            [](const std::vector<std::string>& all) {
                                std::vector<Record> records;
                                for (const std::string& one : all)
                                    records.push_back({"r" + std::to_string(records.size() + 1), one});
                                return records;
                            });
    });
}

} // namespace GeneratedSequences
