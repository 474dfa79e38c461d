#include "enzyme/PEnzyme.h"

#include "enzyme/ComplementSite.h"
#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFactoryRegistration.h"
#include "platform/collect/RWvistream.h"
#include "platform/collect/RWvostream.h"
#include "platform/collect/TextLength.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

const auto enzymeRegistration = RWFactoryRegistration::of<PEnzyme>(PEnzyme::classId, "PEnzyme");

// Pasted names are '!' to '~'; typed ones may hold other letters, never blanks or controls.
bool IsNameCharacter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte != 0x7F;
}

// A text of at most `maxLength` characters.
std::string RestoreText(RWvistream& stream, std::size_t maxLength, const char* what)
{
    std::string text = stream.getString(TextLength::MostBytes(maxLength));
    if (TextLength::Of(text) > maxLength)
        throw RWExternalErr(std::string("enzyme record with a ") + what + " of more than " +
                            std::to_string(maxLength) + " characters");
    return text;
}

RWCString RestoreChecked(RWvistream& stream, std::size_t maxLength, bool (*accepts)(char), const char* what)
{
    std::string text = RestoreText(stream, maxLength, what);
    if (!std::all_of(text.begin(), text.end(), accepts))
        throw RWExternalErr(std::string("enzyme record with an invalid ") + what);
    return RWCString(std::move(text));
}

} // namespace

PEnzyme::PEnzyme() : site_("^AAAA") {}

PEnzyme::PEnzyme(RWCString name, std::int16_t isMotif)
    : name_(std::move(name)), site_(isMotif != 0 ? "AAAA" : "^AAAA")
{
}

PEnzyme::PEnzyme(const PEnzyme& other)
    : RWCollectable(other),
      name_(other.name_),
      site_(other.site_),
      heatInactivated_(other.heatInactivated_),
      description_(other.description_ ? std::make_unique<RWCString>(*other.description_) : nullptr)
{
}

PEnzyme& PEnzyme::operator=(const PEnzyme& other)
{
    if (this != &other) {
        name_ = other.name_;
        site_ = other.site_;
        heatInactivated_ = other.heatInactivated_;
        SetDescription(other.description_.get());
    }
    return *this;
}

PEnzyme::~PEnzyme() = default;

RWCollectable* PEnzyme::newSpecies() const
{
    return new PEnzyme;
}

RWCollectable* PEnzyme::copy() const
{
    return new PEnzyme(*this);
}

RWClassID PEnzyme::isA() const
{
    return classId;
}

int PEnzyme::compareTo(const RWCollectable* other) const
{
    // A damaged store may put other classes beside records in one sorted collection.
    const auto* enzyme = dynamic_cast<const PEnzyme*>(other);
    if (enzyme == nullptr)
        return RWCollectable::compareTo(other);
    const RWCString& otherName = enzyme->name_;
    if (name_ == otherName)
        return 0;
    return name_.compareTo(otherName) <= 0 ? -1 : 1;
}

bool PEnzyme::isEqual(const RWCollectable* other) const
{
    const auto* enzyme = dynamic_cast<const PEnzyme*>(other);
    return enzyme != nullptr && name_ == enzyme->name_;
}

void PEnzyme::restoreGuts(RWvistream& stream)
{
    name_ = RestoreChecked(stream, maxNameLength, IsNameCharacter, "name");
    site_ = RWCString(stream.getString(maxSiteLength));
    if (name_.isNull() || !IsValidSite(site_))
        throw RWExternalErr("enzyme record with an empty name or an invalid site");
    std::uint16_t hasDescription = 0;
    stream >> heatInactivated_ >> hasDescription;
    if (heatInactivated_ > 1 || hasDescription > 1)
        throw RWExternalErr("enzyme record with an invalid flag");
    description_.reset();
    // Descriptions are pasted text, line ends and tabs included: only their length is limited.
    if (hasDescription != 0)
        description_ = std::make_unique<RWCString>(RestoreText(stream, maxDescriptionLength, "description"));
}

void PEnzyme::saveGuts(RWvostream& stream) const
{
    name_.saveOn(stream);
    site_.saveOn(stream);
    stream << heatInactivated_ << static_cast<std::uint16_t>(description_ ? 1 : 0);
    if (description_)
        description_->saveOn(stream);
}

void PEnzyme::SetDescription(const RWCString* description)
{
    description_ = description ? std::make_unique<RWCString>(*description) : nullptr;
}

bool PEnzyme::IsIupacLetter(char c)
{
    return c != '\0' && std::strchr(iupacLetters, c) != nullptr;
}

bool PEnzyme::IsValidSite(const RWCString& site)
{
    const std::string& text = site.str();
    const auto letters = std::count_if(text.begin(), text.end(),
                                       IsIupacLetter);
    const auto cuts = std::count(text.begin(), text.end(), '^');
    return letters > 0 && cuts <= 1 && static_cast<std::size_t>(letters + cuts) == text.size() &&
           text.size() <= maxSiteLength;
}

RWCString PEnzyme::GetThreePrimeOverhang() const
{
    RWCString site = site_;
    const std::size_t top = site_.first('^');
    const std::size_t bottom = ComplementSite(site).first('^');
    if (top == RW_NPOS || bottom == RW_NPOS || top <= bottom)
        return RWCString();
    return site_(bottom, top - bottom);
}

RWCString PEnzyme::GetFivePrimeOverhang() const
{
    RWCString site = site_;
    const std::size_t top = site_.first('^');
    const RWCString complement = ComplementSite(site);
    const std::size_t bottom = complement.first('^');
    if (top == RW_NPOS || bottom == RW_NPOS || top >= bottom)
        return RWCString();
    return complement(top + 1, bottom - top - 1);
}
