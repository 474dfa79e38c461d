#pragma once
// The names the aligner sees: "S1", "S2", ... in the order of its input. The aligner cuts names
// at their first blank and after 30 characters, so sequences would otherwise lose their names,
// or two would become one row; the rows and messages it gives back are named back here.

#include <cstddef>
#include <string>
#include <vector>

class MSAlignmentSet;

class PAlignRowNames {
public:
    PAlignRowNames() = default;
    // The names of the aligned sequences, in input order.
    explicit PAlignRowNames(std::vector<std::string> fullNames);

    // The aligner's name of the sequence at `index` (from 0).
    static std::string ShortName(std::size_t index);
    std::size_t Count() const { return fullNames.size(); }
    // The sequence's name for one of the aligner's names; the name itself when it is none of ours.
    std::string FullName(const std::string& alignerName) const;
    // The aligner's text with each of our names in it, as a whole word, given as the sequence's.
    std::string NamedText(const std::string& text) const;
    // Gives every row its sequence's name. False, with `error` saying why, when a row is none of
    // the aligned sequences.
    bool NameRows(MSAlignmentSet& set, std::string& error) const;

private:
    // The index of one of our names; Count() when it is none.
    std::size_t IndexOf(const std::string& alignerName) const;

    std::vector<std::string> fullNames;
};
