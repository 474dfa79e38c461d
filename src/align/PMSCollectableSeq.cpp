#include "align/PMSCollectableSeq.h"

#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFactoryRegistration.h"
#include "platform/collect/RWFile.h"

#include <algorithm>
#include <utility>

namespace {

const auto registration = RWFactoryRegistration::of<PMSCollectableSeq>(
    PMSCollectableSeq::classId, "PMSCollectableSeq");

bool IsPrintable(char c)
{
    return c >= ' ' && c <= '~';
}

void CheckField(const RWCString& text, std::size_t maxLength, const char* what)
{
    const std::string& bytes = text.str();
    if (bytes.empty() || bytes.size() > maxLength || !std::all_of(bytes.begin(), bytes.end(), IsPrintable))
        throw RWExternalErr(std::string("alignment row with an invalid ") + what);
}

} // namespace

PMSCollectableSeq::PMSCollectableSeq(RWCString name, RWCString sequence)
    : name_(std::move(name)), sequence_(toUpper(sequence))
{
}

RWCollectable* PMSCollectableSeq::newSpecies() const
{
    return new PMSCollectableSeq;
}

RWCollectable* PMSCollectableSeq::copy() const
{
    return new PMSCollectableSeq(*this);
}

RWClassID PMSCollectableSeq::isA() const
{
    return classId;
}

void PMSCollectableSeq::restoreGuts(RWFile& file)
{
    RWCString name;
    RWCString sequence;
    name.restoreFrom(file);
    CheckField(name, maxNameLength, "name");
    sequence.restoreFrom(file);
    CheckField(sequence, maxSequenceLength, "sequence");
    name_ = std::move(name);
    sequence_ = std::move(sequence);
}

void PMSCollectableSeq::saveGuts(RWFile& file) const
{
    name_.saveOn(file);
    sequence_.saveOn(file);
}

RWCString PMSCollectableSeq::SetSequence(const RWCString& text)
{
    sequence_ = toUpper(text);
    return sequence_;
}

RWCString PMSCollectableSeq::AppendSequence(const RWCString& text)
{
    sequence_ += toUpper(text);
    return sequence_;
}
