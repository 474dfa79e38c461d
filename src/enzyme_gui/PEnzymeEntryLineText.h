#pragma once
// A field of the Add and Edit dialog: typing keeps it within the field's letters and typed
// length; text put in by the program (the record, a paste) may be longer.

#include "enzyme/PEnzymeEntryFields.h"
#include "platform/classlib/PWR_NLineText.h"

#include <cstddef>

class PEnzymeEntryLineText : public PWR_NLineText {
public:
    PEnzymeEntryLineText(PWR_CSubview* enclosure, const PWR_CRect& region, PEnzymeEntryFields::Field field,
                         PEnzymeList::Kind kind);

    PEnzymeEntryFields::Field GetField() const { return field; }
    using PWR_NLineText::Show;
    // Shows the text whatever its length; typing may then shorten it but not lengthen it.
    void Show(const std::string& text);

protected:
    bool AcceptsText(const std::string& text) const override;

private:
    PEnzymeEntryFields::Field field;
    PEnzymeList::Kind kind;
    mutable std::size_t heldLength = 0;
};
