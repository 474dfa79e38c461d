#include "primer/PPrimerTemplate.h"

#include "primer/PPrimerStrings.h"

#include <stdexcept>
#include <utility>

PPrimerTemplate::PPrimerTemplate(std::string sense, std::string complement)
    : strands(MakeStrands(std::move(sense), std::move(complement))),
      indexed(HoldsNoFiller(Text())),
      shortWords(Text(), shortWordLength),
      longWords(Text(), longWordLength)
{
}

std::shared_ptr<const PPrimerTemplate::Strands> PPrimerTemplate::MakeStrands(std::string text,
                                                                             std::string complementaryStrand)
{
    if (text.size() != complementaryStrand.size())
        throw std::invalid_argument("The complementary strand must be as long as the template.");
    std::string reversed(complementaryStrand.rbegin(), complementaryStrand.rend());
    NotPlainLetters textNotPlain(text);
    NotPlainLetters complementaryNotPlain(complementaryStrand);
    return std::make_shared<const Strands>(Strands{std::move(text), std::move(complementaryStrand),
                                                   std::move(reversed), std::move(textNotPlain),
                                                   std::move(complementaryNotPlain)});
}

// One letter at a time: a search for one letter runs through memory far faster than one for a set.
bool PPrimerTemplate::HoldsNoFiller(std::string_view text)
{
    return text.find(PPrimerStrings::pairedFiller) == std::string_view::npos &&
           text.find(PPrimerStrings::complementFiller) == std::string_view::npos;
}
