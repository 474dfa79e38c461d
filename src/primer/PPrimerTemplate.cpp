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

bool PPrimerTemplate::HoldsNoFiller(std::string_view text)
{
    const char fillers[] = {PPrimerStrings::pairedFiller, PPrimerStrings::complementFiller};
    return text.find_first_of(std::string_view(fillers, std::size(fillers))) == std::string_view::npos;
}
