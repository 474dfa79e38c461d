#include "enzyme_gui/PEnzymeEntryLineText.h"

#include "enzyme/PEnzyme.h"
#include "platform/collect/TextLength.h"

namespace {

// What the field can hold: enough for any record the table reads back.
int HeldLimit(PEnzymeEntryFields::Field field)
{
    switch (field) {
    case PEnzymeEntryFields::Field::Name:
        return static_cast<int>(PEnzyme::maxNameLength);
    case PEnzymeEntryFields::Field::Site:
        return static_cast<int>(PEnzyme::maxSiteLength);
    case PEnzymeEntryFields::Field::Description:
        break;
    }
    return static_cast<int>(PEnzyme::maxDescriptionLength);
}

} // namespace

PEnzymeEntryLineText::PEnzymeEntryLineText(PWR_CSubview* enclosure, const PWR_CRect& region,
                                           PEnzymeEntryFields::Field field, PEnzymeList::Kind kind)
    : PWR_NLineText(enclosure, region, "", HeldLimit(field)), field(field), kind(kind)
{
    LeaveClipboardKeysToWindow();
}

void PEnzymeEntryLineText::Show(const std::string& text)
{
    heldLength = TextLength::Of(text);
    SetText(text);
    heldLength = TextLength::Of(text);
}

bool PEnzymeEntryLineText::AcceptsText(const std::string& text) const
{
    if (!PEnzymeEntryFields::AcceptsTyped(field, text, kind, heldLength))
        return false;
    heldLength = TextLength::Of(text);
    return true;
}
