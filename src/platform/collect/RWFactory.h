#pragma once
// Creates collectables by class id or class name; the stores use it to rebuild what they read.

#include "platform/collect/RWDefs.h"

#include <map>
#include <string>

class RWCollectable;

using RWUserCreator = RWCollectable* (*)();

class RWFactory {
public:
    // The one factory; the library's own classes are registered in it from the start.
    static RWFactory& instance();

    void addClass(RWUserCreator create, RWClassID id, const std::string& name);
    void removeClass(RWClassID id);
    void removeClass(const std::string& name);

    bool knows(RWClassID id) const;
    // nullptr when nothing is registered under the id or name.
    RWCollectable* create(RWClassID id) const;
    RWCollectable* create(const std::string& name) const;
    // 0 when the name is unknown.
    RWClassID classId(const std::string& name) const;

private:
    RWFactory();

    std::map<RWClassID, RWUserCreator> creatorsById_;
    std::map<std::string, RWClassID> idsByName_;
};

// The registration calls the records make at start and at exit.
void rwAddToFactory(RWUserCreator create, RWClassID id, const std::string& name);
void rwRemoveFromFactory(RWClassID id);
void rwRemoveFromFactory(const std::string& name);
