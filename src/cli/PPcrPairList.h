#pragma once
// The primer pairs of `vantiro pcr --pair-file FILE`: one pair a line, the forward primer, a tab and
// the reverse primer (both 5' to 3'), then a tab and the pair's name if wanted; or the table a
// pair search writes (`vantiro search --pairs N`), whose header names the sense_sequence and
// antisense_sequence columns and whose rows are named by template and rank. Blank lines and
// lines beginning with # are passed over; a line that is neither is a PUsageError naming it.

#include <istream>
#include <string>
#include <vector>

class PPcrPairList {
public:
    struct Pair {
        std::string name;
        std::string forward;
        std::string reverse;
    };

    static std::vector<Pair> Read(std::istream& in, const std::string& shownName);

private:
    static std::vector<std::string> Fields(const std::string& line);
    static std::string Primer(const std::string& text, const std::string& where);
};
