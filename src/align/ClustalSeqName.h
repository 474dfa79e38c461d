#pragma once
// The aligner's last sequence-name message: the name and its 1-based number.

#include "platform/collect/RWCString.h"

#include <cstdint>

class ClustalSeqName {
public:
    RWCString GetName() const { return name_; }
    RWCString SetName(const RWCString& name)
    {
        name_ = name;
        return name_;
    }
    std::int32_t GetNumber() const { return number_; }
    void SetNumber(std::int32_t number) { number_ = number; }

private:
    RWCString name_;
    std::int32_t number_ = 0;
};
