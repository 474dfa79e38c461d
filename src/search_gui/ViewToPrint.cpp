#include "search_gui/ViewToPrint.h"

#include "platform/collect/RWFactoryRegistration.h"

namespace {

const auto viewToPrintRegistration = RWFactoryRegistration::of<ViewToPrint>(ViewToPrint::classId, "ViewToPrint");

} // namespace

RWCollectable* ViewToPrint::newSpecies() const
{
    return new ViewToPrint;
}

RWCollectable* ViewToPrint::copy() const
{
    return new ViewToPrint(*this);
}

RWClassID ViewToPrint::isA() const
{
    return classId;
}
