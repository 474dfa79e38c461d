#pragma once

#include "primer/NotPlainLetters.h"
#include "primer/PWordIndex.h"

#include <memory>
#include <string>
#include <string_view>

// The template of a primer design with its complementary strand and
// indexes of its words, built once, by which the false priming scan finds
// the few template starts worth comparing.
class PPrimerTemplate {
public:
    // Words of the shortest site and of the shortest site inside the primer.
    static constexpr int shortWordLength = 6;
    static constexpr int longWordLength = 8;

    // Shared with the drawings of the sites found on them, which may outlive the template. The
    // complementary strand is also kept read 5' to 3', so that the strand a site on the template
    // faces is a view of it: one more copy of the template's length.
    struct Strands {
        std::string text;
        std::string complementaryStrand;
        std::string reversedComplementaryStrand;
        NotPlainLetters textNotPlain;
        NotPlainLetters complementaryNotPlain;
    };

    // Both strands must be equally long (std::invalid_argument otherwise).
    PPrimerTemplate(std::string text, std::string complementaryStrand);

    std::string_view Text() const { return strands->text; }
    std::string_view ComplementaryStrand() const { return strands->complementaryStrand; }
    int Length() const { return int(strands->text.size()); }
    const std::shared_ptr<const Strands>& SharedStrands() const { return strands; }

    const PWordIndex& ShortWords() const { return shortWords; }
    const PWordIndex& LongWords() const { return longWords; }
    // False when the template holds one of the primer strings' filler
    // letters, which the indexes do not cover; only a full scan is exact then.
    bool IsIndexed() const { return indexed; }

private:
    static std::shared_ptr<const Strands> MakeStrands(std::string text, std::string complementaryStrand);
    static bool HoldsNoFiller(std::string_view text);

    std::shared_ptr<const Strands> strands;
    bool indexed;
    PWordIndex shortWords;
    PWordIndex longWords;
};
