#include "primer/PPrimerTemplate.h"

#include "primer/PPrimerStrings.h"

#include <stdexcept>

PPrimerTemplate::PPrimerTemplate(std::string sense, std::string complement)
    : strands(std::make_shared<const Strands>(Strands{std::move(sense), std::move(complement)})),
      indexed(HoldsNoFiller(Text())),
      shortWords(Text(), shortWordLength),
      longWords(Text(), longWordLength)
{
    if (Text().size() != ComplementaryStrand().size())
        throw std::invalid_argument("The complementary strand must be as long as the template.");
}

// One letter at a time: a search for one letter runs through memory far faster than one for a set.
bool PPrimerTemplate::HoldsNoFiller(std::string_view text)
{
    return text.find(PPrimerStrings::pairedFiller) == std::string_view::npos &&
           text.find(PPrimerStrings::complementFiller) == std::string_view::npos;
}
