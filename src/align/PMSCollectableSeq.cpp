#include "align/PMSCollectableSeq.h"

#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFactoryRegistration.h"
#include "platform/collect/RWFile.h"

#include <algorithm>
#include <utility>

namespace {

const auto collectableSeqRegistration = RWFactoryRegistration::of<PMSCollectableSeq>(
    PMSCollectableSeq::classId, "PMSCollectableSeq");

// Names come from sequence names, which may hold any text but control characters.
bool IsNameByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte != 0x7F;
}

bool IsSequenceByte(char c)
{
    return c >= ' ' && c <= '~';
}

void CheckField(const RWCString& text, std::size_t maxLength, bool (*accepts)(char), const char* what)
{
    const std::string& bytes = text.str();
    if (bytes.empty() || bytes.size() > maxLength || !std::all_of(bytes.begin(), bytes.end(), accepts))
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
    CheckField(name, maxNameLength, IsNameByte, "name");
    sequence.restoreFrom(file);
    CheckField(sequence, maxSequenceLength, IsSequenceByte, "sequence");
    name_ = std::move(name);
    sequence_ = std::move(sequence);
}

void PMSCollectableSeq::saveGuts(RWFile& file) const
{
    // A row the reader would refuse is not written: a saved file must read back.
    CheckField(name_, maxNameLength, IsNameByte, "name");
    CheckField(sequence_, maxSequenceLength, IsSequenceByte, "sequence");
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
