#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The program's sequence file form: header lines, an "ORIGIN" line when asked for and the
// header holds no marker line of its own, the letters in numbered lines of 50 in groups of
// 10, and a closing "//" line. Writing what was read and reading it back gives the same bytes.
class PSequenceTextWriter {
public:
    static std::string Format(const std::vector<std::string>& headerLines, bool withOrigin,
                              std::string_view letters);

    // The header of a file of another layout, made to read back in the program's own: the
    // markup of an HTML page left out, and an "ORIGIN" line after it unless it ends in one.
    static std::vector<std::string> HeaderInOwnLayout(const std::vector<std::string>& headerLines, bool fromHtml);

    // A GenBank LOCUS line with its length field ("64 bp", "120 aa") set to `length`, the
    // columns after it kept where they were when the number fits.
    static std::string WithLocusLength(const std::string& line, std::size_t length);

    // The header as it is held, to be written: without the blanks that pad a kept header
    // line, without the empty line that the reader makes after a line of exactly its full
    // width, with one "ORIGIN" line where earlier saves wrote several in a row, and with the
    // LOCUS length set.
    static std::vector<std::string> WrittenHeader(const std::vector<std::string>& headerLines,
                                                  std::size_t letterCount);
};
