#include "search/PSearchResults.h"

namespace {

void Destroy(std::unique_ptr<RWSortedVector>& list)
{
    if (list) {
        list->clearAndDestroy();
        list.reset();
    }
}

}  // namespace

PSearchResults& PSearchResults::operator=(PSearchResults&& other) noexcept
{
    if (this != &other) {
        Clear();
        pairs = std::move(other.pairs);
        sense = std::move(other.sense);
        antisense = std::move(other.antisense);
    }
    return *this;
}

PSearchResults::~PSearchResults()
{
    Clear();
}

void PSearchResults::Clear()
{
    Destroy(pairs);
    Destroy(sense);
    Destroy(antisense);
}
