#pragma once
// Run-time type record: an id, a name and the records of the base types.
#include <string>
#include <vector>

class PWR_CTypeInfo {
public:
    PWR_CTypeInfo(long id, std::string name, std::vector<const PWR_CTypeInfo*> bases = {});

    long GetId() const { return id; }
    const std::string& GetName() const { return name; }
    bool IsSame(const PWR_CTypeInfo& other) const { return this == &other || id == other.id; }
    // True when this type is the other one or derives from it.
    bool CanCast(const PWR_CTypeInfo& other) const;

private:
    long id;
    std::string name;
    std::vector<const PWR_CTypeInfo*> bases;
};
