#include "platform/collect/RWFactoryRegistration.h"

RWFactoryRegistration::RWFactoryRegistration(RWUserCreator create, RWClassID id,
                                             std::string name)
    : id_(id), name_(std::move(name))
{
    rwAddToFactory(create, id_, name_);
}

// Id first, then the name, as the records remove themselves.
RWFactoryRegistration::~RWFactoryRegistration()
{
    rwRemoveFromFactory(id_);
    rwRemoveFromFactory(name_);
}
