#include "enzyme/PEnzymeEntryFields.h"

#include "enzyme/PEnzyme.h"
#include "platform/collect/TextLength.h"

#include <algorithm>
#include <cstring>

namespace {

std::string NameCharacters(const std::string& clip)
{
    std::string kept;
    for (char c : clip) {
        if (c >= '!' && c <= '~')
            kept += c;
    }
    return kept;
}

std::string SiteCharacters(const std::string& clip, bool cutAllowed)
{
    std::string kept;
    for (char c : clip) {
        if (PEnzyme::IsIupacLetter(c)) {
            kept += c;
        } else if (c == '^' && cutAllowed) {
            kept += c;
            cutAllowed = false;
        }
    }
    return kept;
}

std::string WithoutFinalLineEnd(const std::string& clip)
{
    const std::string lineEnd = "\r\n";
    if (clip.size() >= lineEnd.size() && clip.compare(clip.size() - lineEnd.size(), lineEnd.size(), lineEnd) == 0)
        return clip.substr(0, clip.size() - lineEnd.size());
    return clip;
}

} // namespace

bool PEnzymeEntryFields::AcceptsTyped(Field field, const std::string& text, PEnzymeList::Kind kind,
                                      std::size_t heldLength)
{
    const std::size_t length = TextLength::Of(text);
    const auto fits = [length, heldLength](std::size_t typedLimit) {
        return length <= typedLimit || length < heldLength;
    };
    switch (field) {
    case Field::Name:
        return fits(maxTypedName) && text.find(' ') == std::string::npos;
    case Field::Site: {
        const bool cutAllowed = kind == PEnzymeList::enzymes;
        const auto cuts = std::count(text.begin(), text.end(), '^');
        return fits(maxSite) && cuts <= (cutAllowed ? 1 : 0) &&
               std::all_of(text.begin(), text.end(), [](char c) { return c == '^' || PEnzyme::IsIupacLetter(c); });
    }
    case Field::Description:
        return fits(maxTypedDescription);
    }
    return false;
}

std::optional<std::string> PEnzymeEntryFields::Pasted(Field field, const std::string& clip,
                                                     const std::string& fieldText, PEnzymeList::Kind kind)
{
    switch (field) {
    case Field::Name: {
        std::string kept = NameCharacters(clip);
        if (kept.size() + TextLength::Of(fieldText) > maxPastedName)
            return std::nullopt;
        return kept;
    }
    case Field::Site: {
        const bool cutAllowed = kind == PEnzymeList::enzymes && fieldText.find('^') == std::string::npos;
        std::string kept = SiteCharacters(clip, cutAllowed);
        if (kept.size() + TextLength::Of(fieldText) > maxSite)
            return std::nullopt;
        return kept;
    }
    case Field::Description: {
        std::string kept = WithoutFinalLineEnd(clip);
        // A longer description would make the table unreadable at the next start.
        if (TextLength::Of(kept) + TextLength::Of(fieldText) > PEnzyme::maxDescriptionLength)
            return std::nullopt;
        return kept;
    }
    }
    return std::nullopt;
}
