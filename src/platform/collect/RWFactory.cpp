#include "platform/collect/RWFactory.h"

#include "platform/collect/RWCollectable.h"
#include "platform/collect/RWCollectableInt.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/RWSortedVector.h"

namespace {

template <class T>
RWCollectable* CreateDefault()
{
    return new T;
}

} // namespace

RWFactory& RWFactory::instance()
{
    static RWFactory factory;
    return factory;
}

// Registered here rather than by static objects, so the linker cannot drop them from a
// program that only restores them.
RWFactory::RWFactory()
{
    addClass(CreateDefault<RWCollectable>, RWIdCollectable, "RWCollectable");
    addClass(CreateDefault<RWOrdered>, RWIdOrdered, "RWOrdered");
    addClass(CreateDefault<RWSortedVector>, RWIdSortedVector, "RWSortedVector");
    addClass(CreateDefault<RWCollectableInt>, RWIdCollectableInt, "RWCollectableInt");
    addClass(CreateDefault<RWCollectableString>, RWIdCollectableString, "RWCollectableString");
}

void RWFactory::addClass(RWUserCreator create, RWClassID id, const std::string& name)
{
    creatorsById_[id] = create;
    idsByName_[name] = id;
}

void RWFactory::removeClass(RWClassID id)
{
    creatorsById_.erase(id);
}

void RWFactory::removeClass(const std::string& name)
{
    idsByName_.erase(name);
}

bool RWFactory::knows(RWClassID id) const
{
    return creatorsById_.count(id) != 0;
}

RWCollectable* RWFactory::create(RWClassID id) const
{
    const auto found = creatorsById_.find(id);
    return found == creatorsById_.end() ? nullptr : found->second();
}

RWCollectable* RWFactory::create(const std::string& name) const
{
    const auto found = idsByName_.find(name);
    return found == idsByName_.end() ? nullptr : create(found->second);
}

RWClassID RWFactory::classId(const std::string& name) const
{
    const auto found = idsByName_.find(name);
    return found == idsByName_.end() ? 0 : found->second;
}

void rwAddToFactory(RWUserCreator create, RWClassID id, const std::string& name)
{
    RWFactory::instance().addClass(create, id, name);
}

void rwRemoveFromFactory(RWClassID id)
{
    RWFactory::instance().removeClass(id);
}

void rwRemoveFromFactory(const std::string& name)
{
    RWFactory::instance().removeClass(name);
}
