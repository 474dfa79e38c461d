#pragma once
// What each field of the Add and Edit dialog takes: typed keys keep the field within its
// letters and its typed length; a paste brings the clipboard text filtered by the field, or
// nothing when the field would grow past its limit.

#include "enzyme/PEnzymeList.h"

#include <cstddef>
#include <optional>
#include <string>

class PEnzymeEntryFields {
public:
    enum class Field { Name, Site, Description };
    static constexpr std::size_t maxTypedName = 15;
    static constexpr std::size_t maxPastedName = 25;
    static constexpr std::size_t maxSite = 20;
    static constexpr std::size_t maxTypedDescription = 90;

    // Whether typing may leave the field with this text: names without blanks, sites of the
    // IUPAC letters (an enzyme's with at most one '^'), each within its typed length. A field
    // that holds more than that (`heldLength`, from a paste or the record) may only shrink.
    static bool AcceptsTyped(Field field, const std::string& text, PEnzymeList::Kind kind,
                             std::size_t heldLength = 0);
    // The text to put in place of the field's selection; nullopt when the paste is refused.
    // Names take '!' to '~'; sites the upper-case IUPAC letters and, in an enzyme site that
    // holds no '^' yet, one '^'; descriptions everything but a final line end, up to the
    // stored limit.
    static std::optional<std::string> Pasted(Field field, const std::string& clip, const std::string& fieldText,
                                             PEnzymeList::Kind kind);
};
