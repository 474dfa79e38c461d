#include "enzyme/PEnzymeListEdit.h"

#include "enzyme/PEnzyme.h"
#include "platform/collect/RWSortedVector.h"

#include <utility>

PEnzymeListEdit::PEnzymeListEdit(const PEnzymeList& source)
    : copy(std::make_unique<PEnzymeList>(source)), kind(source.GetKind())
{
}

PEnzymeListEdit::~PEnzymeListEdit() = default;

std::size_t PEnzymeListEdit::Count() const
{
    return copy->GetAllItems()->entries();
}

PEnzyme& PEnzymeListEdit::At(std::size_t index) const
{
    return static_cast<PEnzyme&>(*copy->GetAllItems()->at(index));
}

std::vector<std::string> PEnzymeListEdit::Names() const
{
    std::vector<std::string> names;
    for (std::size_t index = 0; index < Count(); ++index)
        names.push_back(At(index).GetName().str());
    return names;
}

std::optional<std::size_t> PEnzymeListEdit::IndexOf(const std::string& name) const
{
    for (std::size_t index = 0; index < Count(); ++index) {
        if (At(index).GetName().str() == name)
            return index;
    }
    return std::nullopt;
}

std::string PEnzymeListEdit::NewItemName() const
{
    for (int number = 0;; ++number) {
        std::string name = "<new:" + std::to_string(number) + ">";
        if (!IndexOf(name))
            return name;
    }
}

std::unique_ptr<PEnzyme> PEnzymeListEdit::MakeNewItem() const
{
    return std::make_unique<PEnzyme>(RWCString(NewItemName()), kind == PEnzymeList::motifs ? 1 : 0);
}

std::size_t PEnzymeListEdit::Add(std::unique_ptr<PEnzyme> record)
{
    PEnzyme* added = record.release();
    copy->GetAllItems()->insert(added);
    copy->GetSelectedItems()->insert(added);
    for (std::size_t index = 0; index < Count(); ++index) {
        if (&At(index) == added)
            return index;
    }
    return 0;
}

// Taken out and inserted again one by one; no record is destroyed.
void PEnzymeListEdit::Resort()
{
    for (RWCollection* collection : {copy->GetAllItems(), copy->GetSelectedItems()}) {
        std::vector<RWCollectable*> items(collection->begin(), collection->end());
        collection->clear();
        for (RWCollectable* item : items)
            collection->insert(item);
    }
}

bool PEnzymeListEdit::Delete(std::size_t index)
{
    if (Count() <= 1 || index >= Count())
        return false;
    RWCollectable* record = copy->GetAllItems()->removeAt(index);
    RWCollection& selected = *copy->GetSelectedItems();
    for (std::size_t line = 0; line < selected.entries(); ++line) {
        if (selected.at(line) == record) {
            selected.removeAt(line);
            break;
        }
    }
    delete record;
    return true;
}

std::unique_ptr<PEnzymeList> PEnzymeListEdit::Release()
{
    return std::move(copy);
}
