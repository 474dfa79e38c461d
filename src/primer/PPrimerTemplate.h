#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The template of a primer design with its complementary strand and an
// index of its words of six letters, built once, by which the false
// priming scan finds the few template starts worth comparing.
class PPrimerTemplate {
public:
    static constexpr int wordLength = 6;

    // Shared with the drawings of the sites found on them, which may
    // outlive the template.
    struct Strands {
        std::string text;
        std::string complementaryStrand;
    };

    // Both strands must be equally long (std::invalid_argument otherwise).
    PPrimerTemplate(std::string text, std::string complementaryStrand);

    std::string_view Text() const { return strands->text; }
    std::string_view ComplementaryStrand() const { return strands->complementaryStrand; }
    int Length() const { return int(strands->text.size()); }
    const std::shared_ptr<const Strands>& SharedStrands() const { return strands; }

    // The code of a word of wordLength letters of "ACGT", or -1.
    static int WordCode(std::string_view word);
    // Template starts of the word with that code, ascending.
    std::span<const int> WordStarts(int code) const;
    // False when the template holds one of the primer strings' filler
    // letters, which the index does not cover; only a full scan is exact then.
    bool IsIndexed() const { return indexed; }

private:
    void BuildIndex();

    std::shared_ptr<const Strands> strands;
    std::vector<int> bucketStarts;
    std::vector<int> wordStarts;
    bool indexed = false;
};
