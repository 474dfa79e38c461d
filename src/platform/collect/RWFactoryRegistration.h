#pragma once
// Registers a class with the factory for the lifetime of a static object:
//   static const RWFactoryRegistration registration(CreatePSequence, 20625, "PSequence");
// or, for a class with a default constructor,
//   static const auto registration = RWFactoryRegistration::of<PSequence>(20625, "PSequence");

#include "platform/collect/RWFactory.h"

#include <string>
#include <utility>

class RWFactoryRegistration {
public:
    RWFactoryRegistration(RWUserCreator create, RWClassID id, std::string name);
    ~RWFactoryRegistration();
    RWFactoryRegistration(const RWFactoryRegistration&) = delete;
    RWFactoryRegistration& operator=(const RWFactoryRegistration&) = delete;

    template <class T>
    static RWFactoryRegistration of(RWClassID id, std::string name)
    {
        return RWFactoryRegistration([]() -> RWCollectable* { return new T; }, id,
                                     std::move(name));
    }

private:
    RWClassID id_;
    std::string name_;
};
